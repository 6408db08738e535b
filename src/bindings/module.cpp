// bindings/module.cpp — the _orvalume extension module.
#include <pybind11/pybind11.h>

PYBIND11_MODULE(_orvalume, m) {
    m.doc() = "Orvalume native engine bindings";
}
