// bindings/signature_types.h — types that name, in the signatures help()
// shows, the Python types of an entry's parameters and results where pybind11
// alone would name them vaguely (object) or not at all.
//
// Parameters (each holds the Python object exactly as it was passed):
// Callback<Args...>  a callable, required (pybind11 refuses anything else),
//                    whose result is dropped: any result type will do;
// OptionalCallback   a callable or None: accepts any object while the
//                    arguments are converted, optional_callable() decides;
// ColorValue         a colour: accepts any object, parse_color() decides.
// Results:
// TabPage            a Tabs page, returned as its Container; the Container
//                    class is registered after Tabs, too late for pybind11
//                    to name it in Tabs.tab's signature.
#pragma once

#include <memory>
#include <utility>

#include <pybind11/pybind11.h>
#include <pybind11/typing.h>

#include "widgets/container.h"

namespace orvalume::bindings {

template <typename... Args>
using Callback = pybind11::typing::Callable<pybind11::object(Args...)>;

template <typename... Args>
struct OptionalCallback {
    pybind11::object object;
};

struct ColorValue {
    pybind11::object object;
};

struct TabPage {
    std::shared_ptr<widgets::Container> page;
};

}  // namespace orvalume::bindings

namespace pybind11::detail {

// Takes any object: its only job is the name.
template <typename T>
struct any_object_caster {
    bool load(handle src, bool /*convert*/) {
        value.object = reinterpret_borrow<object>(src);
        return true;
    }
    operator T&() { return value; }
    operator T&&() && { return std::move(value); }
    template <typename U>
    using cast_op_type = movable_cast_op_type<U>;

    T value;
};

template <typename... Args>
struct type_caster<orvalume::bindings::OptionalCallback<Args...>>
    : any_object_caster<orvalume::bindings::OptionalCallback<Args...>> {
    static constexpr auto name =
        make_caster<orvalume::bindings::Callback<Args...>>::name + const_name(" | None");
};

template <>
struct type_caster<orvalume::bindings::ColorValue> : any_object_caster<orvalume::bindings::ColorValue> {
    static constexpr auto name = const_name("str | tuple[int, int, int] | tuple[int, int, int, int]");
};

template <>
struct type_caster<orvalume::bindings::TabPage> {
    static constexpr auto name = const_name("_orvalume.Container");
    static handle cast(orvalume::bindings::TabPage value, return_value_policy policy, handle parent) {
        return make_caster<std::shared_ptr<orvalume::widgets::Container>>::cast(std::move(value.page), policy,
                                                                                parent);
    }
};

}  // namespace pybind11::detail
