#pragma once
// The check a dialog makes of a whole-number field when it closes with OK: the text must be an
// integer (blanks around it allowed) within the field's range, else the dialog says so, keeps
// the focus on the field and stays open.
#include <optional>
#include <string>
#include <string_view>

namespace marl {

// The integer the text holds: optional blanks, an optional sign, digits, optional blanks.
// nullopt for anything else (an empty text, letters, a value beyond int).
std::optional<int> parseIntegerField(std::string_view text);

struct IntegerFieldCheck {
    bool ok = false;
    int value = 0;
    std::string message;  // what the dialog shows when !ok
};
// "Please enter an integer." when the text is no integer, "Please enter an integer between %d
// and %d." when it lies outside low..high.
IntegerFieldCheck checkIntegerField(std::string_view text, int low, int high);

}  // namespace marl
