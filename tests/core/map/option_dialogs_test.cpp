/*
 * Checks the logic behind the option dialogs without opening a window: the parsing of number and
 * text fields, and the models between the fields and the settings or view. A model is filled with
 * from(), edited as a user would edit the fields, and written back with accept(). The models with
 * typed numbers return the first field error, or nothing on success, and leave the target
 * untouched on an error. Several stored values differ in form from what the user sees, such as
 * 0-based columns, tag bits and a reversed flag, so the tests follow them in both directions.
 */
#include <gtest/gtest.h>

#include "core/map/OptionDialogs.h"
#include "core/support/Settings.h"

namespace marl {
namespace {

TEST(OptionFields, StandardChecksAndMessages)
{
    struct IntCase {
        const char* text;
        int low, high;
        std::optional<int> value;
        const char* message;
    };
    // Both limits are allowed, as are surrounding blanks and a plus sign. Text that is no integer
    // gets the short message; only a readable number outside the limits gets the one naming them.
    // A number too long for an int counts as unreadable.
    const IntCase ints[] = {
        {"5", 1, 30, 5, ""},
        {" 30 ", 1, 30, 30, ""},
        {"+7", 1, 30, 7, ""},
        {"1", 1, 15, 1, ""},
        {"0", 1, 30, std::nullopt, "Please enter an integer between 1 and 30."},
        {"16", 1, 15, std::nullopt, "Please enter an integer between 1 and 15."},
        {"-3", 1, 31, std::nullopt, "Please enter an integer between 1 and 31."},
        {"", 1, 30, std::nullopt, "Please enter an integer."},
        {"5x", 1, 30, std::nullopt, "Please enter an integer."},
        {"2.5", 1, 30, std::nullopt, "Please enter an integer."},
        {"-", 1, 30, std::nullopt, "Please enter an integer."},
        {"99999999999999999999", 1, 30, std::nullopt, "Please enter an integer."},
    };
    for (const IntCase& c : ints) {
        IntegerField f = checkInteger(c.text, c.low, c.high);
        EXPECT_EQ(f.value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(f.message, c.message) << '"' << c.text << '"';
    }

    struct RealCase {
        const char* text;
        std::optional<double> value;
        const char* message;
    };
    // The limits 0.1 and 10 are themselves valid and exponents are read. A decimal comma is
    // refused, and "inf" and "nan" are treated as text that is no number, not as values out of
    // range.
    const RealCase reals[] = {
        {"2", 2.0, ""},
        {"1.5", 1.5, ""},
        {" .5", 0.5, ""},
        {"0.1", 0.1, ""},
        {"10", 10.0, ""},
        {"1e0", 1.0, ""},
        {"0.05", std::nullopt, "Please enter a number between 0.1 and 10."},
        {"10.01", std::nullopt, "Please enter a number between 0.1 and 10."},
        {"-1", std::nullopt, "Please enter a number between 0.1 and 10."},
        {"", std::nullopt, "Please enter a number."},
        {"abc", std::nullopt, "Please enter a number."},
        {"1,5", std::nullopt, "Please enter a number."},
        {"inf", std::nullopt, "Please enter a number."},
        {"nan", std::nullopt, "Please enter a number."},
    };
    for (const RealCase& c : reals) {
        RealField f = checkReal(c.text, 0.1, 10.0);
        EXPECT_EQ(f.value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(f.message, c.message) << '"' << c.text << '"';
    }

    EXPECT_EQ(realFieldText(2.0), "2");
    EXPECT_EQ(realFieldText(1.5), "1.5");
    EXPECT_EQ(realFieldText(0.1), "0.1");
    // The limit itself is allowed; one character more is not.
    EXPECT_EQ(checkTextLength(std::string(128, 'a'), 128), std::nullopt);
    EXPECT_EQ(checkTextLength(std::string(129, 'a'), 128), "Please enter no more than 128 characters.");
    std::string accented;
    for (int i = 0; i < 128; ++i)
        accented += "\xc3\xa9";  // 128 characters in 256 bytes
    EXPECT_EQ(checkTextLength(accented, 128), std::nullopt);
    // With the 128 accented letters this makes 129 characters. The limit counts characters and not
    // bytes, or the 256 bytes before it would have failed already.
    EXPECT_NE(checkTextLength(accented + "e", 128), std::nullopt);
}

TEST(OptionDialogs, PrintoutScalingStoresOnlyWhenBothFactorsAreValid)
{
    AppSettings s;
    s.mapScale = 1.5;
    PrintoutScalingModel m = PrintoutScalingModel::from(s);
    EXPECT_EQ(m.mapScale, "1.5");
    // The text factor was not set above, so this is its default of 2, shown without decimals.
    EXPECT_EQ(m.textScale, "2");
    EXPECT_FALSE(m.autoScale);

    // The map factor is checked first; nothing is stored while one field is wrong.
    m.mapScale = "0.05";
    m.textScale = "x";
    m.autoScale = true;
    EXPECT_EQ(m.accept(s), (FieldError{optid::MapScale, "Please enter a number between 0.1 and 10."}));
    m.mapScale = "3";
    EXPECT_EQ(m.accept(s), (FieldError{optid::TextScale, "Please enter a number."}));
    // The map field already held a valid "3" when the text field failed, yet the old 1.5 is still
    // there: both fields are checked before either is stored.
    EXPECT_EQ(s.mapScale, 1.5);
    EXPECT_EQ(s.textScale, 2.0);
    EXPECT_FALSE(s.autoScale);

    m.textScale = "0.75";
    EXPECT_EQ(m.accept(s), std::nullopt);
    EXPECT_EQ(s.mapScale, 3.0);
    EXPECT_EQ(s.textScale, 0.75);
    EXPECT_TRUE(s.autoScale);
}

TEST(OptionDialogs, BordersAndTags)
{
    AppSettings s;
    BordersModel b = BordersModel::from(s);
    EXPECT_EQ(b.borderType, 0);
    // The dialog asks the opposite of what is stored: thicker is true while thinBorders is false,
    // and accept() turns it round again.
    EXPECT_TRUE(b.thicker);
    b.borderType = 3;
    b.thicker = false;
    b.accept(s);
    EXPECT_EQ(s.borderType, 3);
    EXPECT_TRUE(s.thinBorders);
    // A type read unchecked from the profile selects no button; OK then keeps it.
    s.borderType = 9;
    BordersModel::from(s).accept(s);
    EXPECT_EQ(s.borderType, 9);

    // The tags are stored as bits: 1 for leaders, 2 for heroes, 4 for mercenaries. A value of 2
    // therefore ticks only the heroes box.
    s.tagProvinces = 2;
    ProvincialTagsModel t = ProvincialTagsModel::from(s);
    EXPECT_FALSE(t.leaders);
    EXPECT_TRUE(t.heroes);
    EXPECT_FALSE(t.mercenaries);
    EXPECT_TRUE(t.emphasizeTags);
    t.leaders = true;
    t.heroes = false;
    t.mercenaries = true;
    t.bigTags = true;
    t.emphasizeTags = false;
    t.accept(s);
    // Leaders and mercenaries: 1 + 4 = 5.
    EXPECT_EQ(s.tagProvinces, 5);
    EXPECT_TRUE(s.bigTags);
    EXPECT_FALSE(s.emphasizeTags);
    // Bits beyond the three boxes do not survive OK.
    s.tagProvinces = 8 | 2;
    // 8 | 2 is 10. Only the heroes box can show part of it, and accept() builds the value anew
    // from the boxes, which leaves 2.
    ProvincialTagsModel::from(s).accept(s);
    EXPECT_EQ(s.tagProvinces, 2);
}

TEST(OptionDialogs, PrintAreaFieldsAndTheirOrder)
{
    MapViewState view;
    // The view holds a 0-based first column and an end that is one past the last. The fields show
    // 1-based numbers with both ends included, so the first gains one, 4 to "5", while the end
    // stays as it is, 12 to "12".
    view.printFirstColumn = 4;
    view.printEndColumn = 12;
    view.printFirstRow = 0;
    view.printEndRow = 15;
    PrintAreaModel m = PrintAreaModel::from(view);
    EXPECT_EQ(m.left, "5");
    EXPECT_EQ(m.right, "12");
    EXPECT_EQ(m.top, "1");
    EXPECT_EQ(m.bottom, "15");

    // Every field wrong: Bottom, then Left, Right and Top.
    m = {"0", "31", "16", "0"};
    EXPECT_EQ(m.accept(view), (FieldError{optid::PrintBottom, "Please enter an integer between 1 and 15."}));
    m.bottom = "9";
    EXPECT_EQ(m.accept(view), (FieldError{optid::PrintLeft, "Please enter an integer between 1 and 30."}));
    m.left = "28";
    EXPECT_EQ(m.accept(view), (FieldError{optid::PrintRight, "Please enter an integer between 1 and 30."}));
    m.right = "3";
    EXPECT_EQ(m.accept(view), (FieldError{optid::PrintTop, "Please enter an integer between 1 and 15."}));
    // By the last attempt Bottom, Left and Right were valid and only Top was wrong, but none of
    // them has been stored.
    EXPECT_EQ(view.printFirstColumn, 4);
    EXPECT_EQ(view.printEndColumn, 12);
    EXPECT_EQ(view.printEndRow, 15);

    // Left above Right (across the seam) and Top above Bottom are accepted as they are.
    m.top = "12";
    EXPECT_EQ(m.accept(view), std::nullopt);
    // Back to the view's form: Left 28 becomes 27 and Top 12 becomes 11, while Right 3 and Bottom
    // 9 are kept as exclusive ends.
    EXPECT_EQ(view.printFirstColumn, 27);
    EXPECT_EQ(view.printEndColumn, 3);
    EXPECT_EQ(view.printFirstRow, 11);
    EXPECT_EQ(view.printEndRow, 9);
}

TEST(OptionDialogs, ViewOriginAndHeraldryDirectory)
{
    MapViewState view;
    view.originColumn = 6;
    ViewOriginModel o = ViewOriginModel::from(view);
    EXPECT_EQ(o.column, "7");
    o.column = "32";
    EXPECT_EQ(o.accept(view), (FieldError{optid::OriginColumn, "Please enter an integer between 1 and 31."}));
    // The refused 32 leaves the origin as it was. The accepted 31 is stored one lower, as 30.
    EXPECT_EQ(view.originColumn, 6);
    o.column = "31";
    EXPECT_EQ(o.accept(view), std::nullopt);
    EXPECT_EQ(view.originColumn, 30);

    AppSettings s;
    HeraldryDirectoryModel h = HeraldryDirectoryModel::from(s);
    EXPECT_EQ(h.directory, "./");
    h.directory = std::string(129, 'd');
    // Unlike accept() in the other models, check() takes no settings and only reports whether the
    // directory text is short enough.
    EXPECT_EQ(h.check(), (FieldError{optid::HeraldryDirectory, "Please enter no more than 128 characters."}));
    h.directory = "/home/player/her";
    EXPECT_EQ(h.check(), std::nullopt);
}

}  // namespace
}  // namespace marl
