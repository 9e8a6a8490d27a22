#pragma once
// The turn's lists: the player's characters, the armies seen, the known provinces and the
// foreign heroes, as rows of cells under named columns.  The List window shows them, sorts and
// filters them and exports them as CSV; marldesk-cli list prints the same rows.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marl {

class GameDocument;

enum class TurnListKind { Characters, Armies, Provinces, Heroes };

struct ListColumn {
    std::string key;      // lower camel case, the JSON field: "provinceName"
    std::string heading;  // the CSV header and the window's column: "Province name"
    bool numeric = false;
};

struct ListCell {
    std::string text;            // UTF-8; empty for an unknown value
    std::optional<long long> number;  // numeric columns: the value, none when unknown
};

struct ListRow {
    std::vector<ListCell> cells;  // one a column
    int x = -1, y = -1;           // the province the row is about, -1 when unknown
    int character = -1;           // the character it is about, -1 for none
};

struct TurnList {
    TurnListKind kind = TurnListKind::Characters;
    std::vector<ListColumn> columns;
    std::vector<ListRow> rows;
};

// "characters", "armies", "provinces", "heroes".
std::string_view turnListName(TurnListKind kind);
std::optional<TurnListKind> turnListKind(std::string_view name);

// Characters: the kingdom's own characters in their order.  Armies: the armies seen, in the
// results text's order.  Provinces: every province of the known region with a known terrain, by
// column and row.  Heroes: every foreign character whose position is known, in the results
// text's order of other characters (status, then kingdom).
TurnList buildTurnList(const GameDocument& doc, TurnListKind kind);

// RFC 4180: a header row of the headings, then the rows; fields holding a comma, a quote, CR or
// LF are quoted with quotes doubled; every record ends with CR LF.  `columns` and `rows` pick and
// order what is written (all of them when empty).
std::string turnListCsv(const TurnList& list, const std::vector<int>& columns = {}, const std::vector<int>& rows = {});

// The rows as a text table for a terminal: the headings, then the cells, in columns padded with
// blanks (numbers to the right), lines ended by '\n'.
std::string turnListText(const TurnList& list);

}  // namespace marl
