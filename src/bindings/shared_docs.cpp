// bindings/shared_docs.cpp — the shared error lines and their placeholders.
#include "bindings/shared_docs.h"

#include <string>
#include <string_view>
#include <utility>

namespace orvalume::bindings::docs {

namespace {

// Each pair maps a fixed placeholder to its replacement text. The continuation lines are indented
// by eight spaces so they line up under an entry of a docstring's "Raises:" section.
constexpr std::pair<std::string_view, std::string_view> kShared[] = {
    {"{build scope error}",
     R"doc(RuntimeError: "Widgets must be created inside an active @app.window /
        app.add_window build scope." when no App has run on this thread.)doc"},
    {"{colour errors}",
     R"doc(RuntimeError: "Color hex strings must be #RRGGBB or #RRGGBBAA",
        "Invalid hex digit in color string", "Color sequences must be
        (r,g,b) or (r,g,b,a)", "Unsupported color type (use '#RRGGBB' or
        (r,g,b[,a]))", or pybind11's cast error for an item that is no int.)doc"},
};

// "{callable error NAME}": the TypeError of a callable-or-None parameter NAME.
constexpr std::string_view kCallableError = "{callable error ";

void expand_callable_errors(std::string& text) {
    for (auto at = text.find(kCallableError); at != std::string::npos; at = text.find(kCallableError, at)) {
        const auto name_at = at + kCallableError.size();
        const auto end = text.find('}', name_at);
        // If a callable placeholder has no closing brace, the whole callable pass stops. That
        // placeholder, and any later callable placeholders, stay in the text as written.
        if (end == std::string::npos) return;
        std::string lines =
            "TypeError: \"Object of type '<type>' is not an instance of 'function'\" when\n"
            "        ";
        lines += text.substr(name_at, end - name_at) + " is neither None nor callable";
        // For example, "{callable error fn}" becomes the TypeError line, a newline, eight spaces,
        // and then "fn is neither None nor callable".
        text.replace(at, end + 1 - at, lines);
        // The search resumes after the inserted lines, so text that was just inserted is never
        // scanned again.
        at += lines.size();
    }
}

}  // namespace

std::string expand(std::string text) {
    // This pass runs first because "{callable error NAME}" has a variable part that none of the
    // fixed keys in kShared can match.
    expand_callable_errors(text);
    for (const auto& [placeholder, lines] : kShared) {
        for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at)) {
            text.replace(at, placeholder.size(), lines);
            // The search continues past the replacement, so lines that were just inserted are not
            // searched for the same placeholder again.
            at += lines.size();
        }
    }
    return text;
}

}  // namespace orvalume::bindings::docs
