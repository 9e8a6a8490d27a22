/*
 * Holds the logic behind the option dialogs, apart from any window code. Each model's from
 * function turns settings or view state into field contents, and accept writes them back; the
 * heraldry directory is only checked. Typed numbers pass through checkInteger or checkReal, which
 * return either a value or a message. Where accept can fail, it reports the first bad field and
 * stores nothing until the fields have all passed.
 */
#include "core/map/OptionDialogs.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

#include "core/support/Format.h"
#include "core/support/Settings.h"

namespace marl {

namespace {

// The cast keeps bytes above 127 from reaching std::isspace as negative values, which is
// undefined.
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The number's text without surrounding white space and without a leading '+', which the
// dialog accepts as the standard fields do.
std::string_view numberText(std::string_view text, bool& negative)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    return text;
}

// Bounds of a real field as the standard messages show them: the shortest exact text.
std::string boundText(double v) { return format("%.15g", v); }

}  // namespace

// Accepts the whole text or nothing: " +7 " gives 7, while "12a" and "" are refused.
IntegerField checkInteger(std::string_view text, int low, int high)
{
    IntegerField out;
    bool negative = false;
    std::string_view digits = numberText(text, negative);
    long long value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The digit test stops a second sign: "+-5" arrives as "-5", which from_chars alone would
    // accept. A number too large for long long also ends here, with the general message and not
    // the range one.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || !std::isdigit(static_cast<unsigned char>(digits.front()))) {
        out.message = "Please enter an integer.";
        return out;
    }
    if (negative)
        value = -value;
    // Compared as long long, so the narrowing to int below cannot lose anything.
    if (value < low || value > high) {
        out.message = format("Please enter an integer between %d and %d.", low, high);
        return out;
    }
    out.value = static_cast<int>(value);
    return out;
}

// Works like checkInteger, but also takes a leading point and exponents, so ".5" and "1e1" pass.
// The decimal sign must be a point: from_chars ignores the locale and stops at the comma in "0,5".
RealField checkReal(std::string_view text, double low, double high)
{
    RealField out;
    bool negative = false;
    std::string_view digits = numberText(text, negative);
    double value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::general);
    // Requiring a digit or a point first keeps out "inf" and "nan", which from_chars would parse.
    bool startsWell = !digits.empty() && (std::isdigit(static_cast<unsigned char>(digits.front())) || digits.front() == '.');
    if (!startsWell || ec != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) {
        out.message = "Please enter a number.";
        return out;
    }
    if (negative)
        value = -value;
    if (value < low || value > high) {
        out.message = format("Please enter a number between %s and %s.", boundText(low).c_str(), boundText(high).c_str());
        return out;
    }
    out.value = value;
    return out;
}

// Uses the same format as the range messages, so 10.0 appears as "10" in both. It keeps 15
// significant digits.
std::string realFieldText(double value) { return boundText(value); }

std::optional<std::string> checkTextLength(std::string_view text, size_t maxLength)
{
    // Characters, not bytes: a path typed by the user is UTF-8.
    size_t characters = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so a two-byte "é"
    // counts once. A text of exactly maxLength characters passes.
    for (char c : text)
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    if (characters > maxLength)
        return format("Please enter no more than %zu characters.", maxLength);
    return std::nullopt;
}

PrintoutScalingModel PrintoutScalingModel::from(const AppSettings& s)
{
    return {realFieldText(s.mapScale), realFieldText(s.textScale), s.autoScale};
}

// Both scales are checked before the first assignment, so a bad text scale does not leave a new
// map scale behind.
std::optional<FieldError> PrintoutScalingModel::accept(AppSettings& s) const
{
    RealField map = checkReal(mapScale, 0.1, 10.0);
    if (!map.value)
        return FieldError{optid::MapScale, map.message};
    RealField text = checkReal(textScale, 0.1, 10.0);
    if (!text.value)
        return FieldError{optid::TextScale, text.message};
    s.mapScale = *map.value;
    s.textScale = *text.value;
    s.autoScale = autoScale;
    return std::nullopt;
}

// The check box is the reverse of the setting: thicker is on when thinBorders is off.
BordersModel BordersModel::from(const AppSettings& s)
{
    // A type outside the group (read unchecked from the profile) selects no button.
    return {s.borderType, !s.thinBorders};
}

void BordersModel::accept(AppSettings& s) const
{
    // With no button selected, the stored type is kept as it was.
    if (borderType >= 0 && borderType <= 3)
        s.borderType = borderType;
    s.thinBorders = !thicker;
}

// Splits the tagProvinces mask into bits 1, 2 and 4, the mask the map paint combines with a cell's
// tag bits.
ProvincialTagsModel ProvincialTagsModel::from(const AppSettings& s)
{
    ProvincialTagsModel m;
    m.leaders = (s.tagProvinces & 1) != 0;
    m.heroes = (s.tagProvinces & 2) != 0;
    m.mercenaries = (s.tagProvinces & 4) != 0;
    m.bigTags = s.bigTags;
    m.emphasizeTags = s.emphasizeTags;
    return m;
}

void ProvincialTagsModel::accept(AppSettings& s) const
{
    // Builds the mask from nothing, so other bits in the old value are dropped. Leaders and
    // mercenaries together give 1 | 4 = 5.
    s.tagProvinces = (leaders ? 1 : 0) | (heroes ? 2 : 0) | (mercenaries ? 4 : 0);
    s.bigTags = bigTags;
    s.emphasizeTags = emphasizeTags;
}

// The view counts from 0 with an exclusive end, the dialog from 1 with an inclusive one. Only the
// first values need + 1: columns 0 to 5 exclusive are shown as 1 and 5.
PrintAreaModel PrintAreaModel::from(const MapViewState& view)
{
    return {std::to_string(view.printFirstColumn + 1), std::to_string(view.printEndColumn),
            std::to_string(view.printFirstRow + 1), std::to_string(view.printEndRow)};
}

std::optional<FieldError> PrintAreaModel::accept(MapViewState& view) const
{
    // The order of the checks decides which field is reported when several are wrong: bottom,
    // left, right, then top.
    IntegerField b = checkInteger(bottom, 1, 15);
    if (!b.value)
        return FieldError{optid::PrintBottom, b.message};
    IntegerField l = checkInteger(left, 1, 30);
    if (!l.value)
        return FieldError{optid::PrintLeft, l.message};
    IntegerField r = checkInteger(right, 1, 30);
    if (!r.value)
        return FieldError{optid::PrintRight, r.message};
    IntegerField t = checkInteger(top, 1, 15);
    if (!t.value)
        return FieldError{optid::PrintTop, t.message};
    view.printFirstColumn = *l.value - 1;
    view.printEndColumn = *r.value;
    view.printFirstRow = *t.value - 1;
    view.printEndRow = *b.value;
    return std::nullopt;
}

ViewOriginModel ViewOriginModel::from(const MapViewState& view) { return {std::to_string(view.originColumn + 1)}; }

// The reverse of from: a typed 1 becomes origin column 0. On failure the view keeps its origin.
std::optional<FieldError> ViewOriginModel::accept(MapViewState& view) const
{
    IntegerField c = checkInteger(column, 1, 31);
    if (!c.value)
        return FieldError{optid::OriginColumn, c.message};
    view.originColumn = *c.value - 1;
    return std::nullopt;
}

HeraldryDirectoryModel HeraldryDirectoryModel::from(const AppSettings& s) { return {s.heraldryDirectory}; }

// Stores nothing, so the caller has to save the directory itself once this returns no error.
std::optional<FieldError> HeraldryDirectoryModel::check() const
{
    if (std::optional<std::string> message = checkTextLength(directory, kHeraldryDirectoryLimit))
        return FieldError{optid::HeraldryDirectory, *message};
    return std::nullopt;
}

}  // namespace marl
