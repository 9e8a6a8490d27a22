#pragma once
// What the display option dialogs show, how their fields are checked and what OK stores.  Each
// dialog is a small model: built from the settings or the map view, filled by the dialog's
// controls, checked field by field in the dialog's exchange order, and stored only when every
// field is valid.  The Qt dialogs only show these models.
#include <optional>
#include <string>
#include <string_view>

#include "core/map/MapViewState.h"

namespace marl {

struct AppSettings;

// Control ids of the fields, as the dialog templates number them.
namespace optid {
inline constexpr int MapScale = 123;
inline constexpr int TextScale = 124;
inline constexpr int AutoScale = 147;
inline constexpr int NoBorders = 168;  // ..171, one per border type
inline constexpr int ThickerBorders = 177;
inline constexpr int TagLeaders = 172;
inline constexpr int TagHeroes = 173;
inline constexpr int TagMercenaries = 174;
inline constexpr int BigTags = 175;
inline constexpr int EmphasizeTags = 176;
inline constexpr int PrintLeft = 184;
inline constexpr int PrintRight = 185;
inline constexpr int PrintTop = 182;
inline constexpr int PrintBottom = 183;
inline constexpr int OriginColumn = 184;
inline constexpr int HeraldryDirectory = 193;
}  // namespace optid

// The first invalid field: its control and the message the dialog shows before focusing it.
struct FieldError {
    int controlId = 0;
    std::string message;
    bool operator==(const FieldError&) const = default;
};

// The standard checks of dialog fields.  On failure they give the message; on success the value.
struct IntegerField {
    std::optional<int> value;
    std::string message;
};
IntegerField checkInteger(std::string_view text, int low, int high);
struct RealField {
    std::optional<double> value;
    std::string message;
};
RealField checkReal(std::string_view text, double low, double high);
// A real as the field shows it ("2", "1.5", "0.1").
std::string realFieldText(double value);
// Counts the UTF-8 characters of the text.
std::optional<std::string> checkTextLength(std::string_view text, size_t maxLength);

// ---- Set Scaling Factor For Printouts ----------------------------------------------------------
struct PrintoutScalingModel {
    std::string mapScale;
    std::string textScale;
    bool autoScale = false;

    static PrintoutScalingModel from(const AppSettings& s);
    // Stores MapScale, TextScale and AutoScale in `s` when all fields are valid.
    std::optional<FieldError> accept(AppSettings& s) const;
};

// ---- Show Borders ------------------------------------------------------------------------------
struct BordersModel {
    int borderType = 0;     // position in the radio group
    bool thicker = true;    // not ThinBorders

    static BordersModel from(const AppSettings& s);
    void accept(AppSettings& s) const;
};

// ---- Tag Provinces -----------------------------------------------------------------------------
struct ProvincialTagsModel {
    bool leaders = false;
    bool heroes = true;
    bool mercenaries = false;
    bool bigTags = false;
    bool emphasizeTags = true;

    static ProvincialTagsModel from(const AppSettings& s);
    // TagProvinces is rebuilt from the three boxes.
    void accept(AppSettings& s) const;
};

// ---- Set Print Area ----------------------------------------------------------------------------
// Inclusive column and row numbers as the province ids show them.
struct PrintAreaModel {
    std::string left;
    std::string right;
    std::string top;
    std::string bottom;

    static PrintAreaModel from(const MapViewState& view);
    // Checked in the order Bottom, Left, Right, Top; stores the print area of `view`.
    std::optional<FieldError> accept(MapViewState& view) const;
};

// ---- Set View Origin ---------------------------------------------------------------------------
struct ViewOriginModel {
    std::string column;

    static ViewOriginModel from(const MapViewState& view);
    std::optional<FieldError> accept(MapViewState& view) const;
};

// ---- Set Heraldry Directory --------------------------------------------------------------------
inline constexpr size_t kHeraldryDirectoryLimit = 128;
struct HeraldryDirectoryModel {
    std::string directory;

    static HeraldryDirectoryModel from(const AppSettings& s);
    std::optional<FieldError> check() const;
};

}  // namespace marl
