/*
 * Holds the manuals of the two programs as tables in code and renders them as terminal help and as
 * man pages. cliManual and guiManual each build one ManualPage on first use and hand out a
 * reference to it; commandHelp, programHelp and manPage read these tables and add little more than
 * headings and usage lines. Terminal text is folded by wrapped, man page text is escaped by roff.
 * In both forms two newlines in a row separate paragraphs, while a single newline does not.
 */
#include "core/document/Manual.h"

#include <algorithm>
#include <cstring>

namespace marl {
namespace {

// Appended by commandHelp to the help of each command, so that a summary can say XKFILE without
// explaining it. The man page does not use this string: there the same explanation stands once, as
// the last paragraph of cliManual's description, and the two wordings have to be changed together.
constexpr const char* kXkFile =
    "XKFILE is a turn-result file (xk<game>t<turn>.k<king>, in any letter case).  It is opened as the "
    "application opens it: the kind checks, the previous turn's results text, the saved orders.";

// Copied into the option list of each command that takes --json, which keeps the wording the same
// in all of them. JSON OUTPUT is the first entry of cliSections, which is printed in the man page
// but not in a command's terminal help.
const ManualItem kJsonOption{"--json", "Print the same information as one JSON object (see JSON OUTPUT)."};

// The closing sections of the command-line tool's man page, in the order manPage writes them.
// programHelp and commandHelp leave sections out, so what a user must see with --help belongs in a
// command's summary or options instead.
std::vector<ManualSection> cliSections()
{
    // An entry is a title, an opening text and a list of items. The text may be null, as under
    // EXIT STATUS, and the section then starts with its items. The strings of an item are used
    // without such a test, so an item with nothing to say needs an empty string and not a null
    // pointer.
    return {
        {"JSON OUTPUT",
         "With --json the commands orders, check, analysis, simulate, find and list print one JSON object "
         "instead of the text.  Texts from the game's files are written as UTF-8.  Numbers of "
         "characters and kingdoms are their numbers in the game; phases count from 1 to 5; provinces are "
         "four-digit ids (column and row, both from 01), except the parameters of the order records; a code "
         "the files hold as a number carries its name beside it.  The fields of each command are listed "
         "with the command above, and a JSON Schema of each output is installed as "
         "/usr/share/doc/marldesk/schemas/COMMAND.schema.json.",
         {}},
        {"EXIT STATUS",
         nullptr,
         {{"0", "The command did its work."},
          {"1", "The turn file (or another file the command needs) did not open or could not be written; "
                "the reason goes to standard error."},
          {"2", "The command line is wrong (an unknown option, a missing argument, a value out of range): "
                "the first line of standard error names the fault, the second is the command's usage."}}},
        {"ENVIRONMENT",
         nullptr,
         {{"MARLDESK_INI", "The profile file to read the settings from, instead of the one in the "
                           "configuration folder."},
          {"MARLDESK_SMTP_PASSWORD", "The password of the mail server's user for send-moves."},
          {"XDG_CONFIG_HOME", "The configuration folder (default ~/.config); the profile is "
                              "$XDG_CONFIG_HOME/Marldesk/MARLDESK.INI."}}},
        {"FILES",
         nullptr,
         {{"~/.config/Marldesk/MARLDESK.INI", "The profile shared with marldesk.  results, turn-text, "
                                               "text-map, batch-merge, aux-merge, aux-save, check, analysis and find "
                                               "read the display options of the results text and the heraldry "
                                               "directory from it; info, dump, orders, list, save-moves, send-moves and "
                                               "simulate use every display option and only the installed heraldry, "
                                               "whatever it says.  send-moves reads the mail settings from it: the "
                                               "sections Mail, SMTP and Mail Game <game>."},
          {"xk<game>t<turn>.k<king>", "Turn-result files; se<game>t<turn>.k<king> beside them are the "
                                      "moderator's results texts, qv... the moves files, aux<game>.k<king> "
                                      "the auxiliary files, ah... the heraldry files of kingdoms."},
          {"/usr/share/marldesk/heraldry", "The 27 ancestral heraldry symbol files (*.HER) installed with the "
                                           "programs."}}},
        {"SEE ALSO", "marldesk(1)", {}},
    };
}

// The fields of a plan in the JSON of orders (and in dump's orderTable): the records of the
// orders model, phases counted from 1, the codes with their names beside them.
std::vector<ManualItem> planJsonFields()
{
    // The terms are paths into the JSON: [] stands for an element of an array, and list[] is short
    // for the list of an order. A nested plan has the same structure, so its fields are not listed
    // again. As an example of a province parameter, 1403 has column 13 and row 2 when counted from
    // 0; with radix 20 the record holds 13 x 20 + 2 = 262, with radix 30 it holds 392.
    return {
        {"plan.firstPhase, plan.lastPhase", "The first and last phase (1 to 5) in which the character can act; "
                                            "null for a plan that was never set up."},
        {"plan.orders", "The five orders, phase 1 first."},
        {"plan.orders[].action", "The kind of order as a number (19: nothing ordered)."},
        {"plan.orders[].actionCode", "Its two-letter abbreviation as the summary shows it (MO, EX, ..., __ for "
                                     "nothing ordered), or null for a number outside the kinds."},
        {"plan.orders[].actionName", "Its name in the Enter Moves list (Move, Recruit Army(s), ...), or null for "
                                     "the kinds that are never entered."},
        {"plan.orders[].target, plan.orders[].param2", "The order's two parameters as the moves file holds them; "
                                                       "a province is column x radix + row, both from 0, the "
                                                       "radix 10, 20 or 30 by the turn file's format version "
                                                       "(dump's provinceRadix)."},
        {"plan.orders[].listKind", "The kind of list the order carries as a number: 255 none, 0 army numbers, "
                                   "1 army types, 2 encounter plan, 3 extra byte."},
        {"plan.orders[].listKindName", "The same as a name: none, armyNumbers, armyTypes, encounter, extraByte "
                                       "(null for another number)."},
        {"plan.orders[].list", "The list: army numbers, army types or encounter steps."},
        {"list[].value, list[].param", "An entry's number (army, army type or encounter choice) and the "
                                       "parameter of an encounter step."},
        {"list[].code, list[].name", "For encounter steps the choice's abbreviation (CA, US, ...) and name "
                                     "(Cast, Use, ...), null for a choice without one; for army types the "
                                     "type's name (Lt Cav, ...) alone."},
        {"list[].text", "The text of a Say step (present only when there is one)."},
        {"plan.orders[].extra", "The extra byte: the gold of a Give, the terrain (0 to 5) of an Illusory "
                                "Terrain."},
        {"plan.orders[].nestedPlan", "The plan of the character a Hire, Resurrection or Charm brings under "
                                     "command for the later phases: a plan with the same fields (present only "
                                     "when the order has one)."},
        {"plan.specialPlan", "The special encounter plan: a list of encounter steps."},
        {"plan.startX, plan.startY", "The column and row (from 0) where the character starts when its first "
                                     "phase is not 1."},
    };
}

// Builds the table from which the tool's command list, the help of a single command and the
// COMMANDS section of the man page are made. The entries are literals, and nothing here ties them
// to the code that parses arguments: a changed option, default or range, such as the 0 to 50 and
// the default 5 of find --turns-back, has to be written here as well.
std::vector<ManualCommand> cliCommands()
{
    // Put together before the table because it takes in the shared plan fields. The order counts:
    // the last item here ends in "with these fields:", so the plan fields must follow directly
    // after it.
    std::vector<ManualItem> ordersFields = {
        {"header", "The lines above the first character's block."},
        {"blocks", "One object a block of the summary."},
        {"blocks[].character", "The number of the character the block is for."},
        {"blocks[].name", "The character's name."},
        {"blocks[].nested", "True for a nested plan (a character brought under command during the turn)."},
        {"blocks[].lines", "The lines of the summary the block shows."},
        {"blocks[].plan", "The order records the block shows (null when there are none), with these fields:"},
    };
    for (const ManualItem& item : planJsonFields())
        ordersFields.push_back(item);
    // Stands after the plan fields because its path starts at the top of the JSON again, beside
    // header and blocks.
    ordersFields.push_back({"moderatorComments", "The comments to the moderator: the text of the moves file after "
                                                 "the orders that belongs to no message, as the file holds it "
                                                 "(empty when there is none)."});

    // An entry gives the name, the arguments, the summary, the options, the JSON fields and the
    // brief line, in this order. programHelp shows the brief line, commandHelp and manPage the
    // summary, so a change in what a command does may touch both. Empty braces stand for no
    // options or no JSON fields. The entries are in alphabetical order because the listings keep
    // the order of the table; findManualCommand does not depend on it.
    return {
        {"analysis",
         "XKFILE [--batch] [--json]",
         "Prints the analysis of hero movements of every foreign kingdom, as the Analysis Window shows it.",
         {{"--batch", "First open the turn files of up to four earlier turns in the same folder and "
                      "batch-merge every turn (Batch Analysis)."},
          kJsonOption},
         {{"batch", "Whether --batch was given."},
          {"kingdoms", "One object a foreign kingdom."},
          {"kingdoms[].kingdom", "The kingdom's number."},
          {"kingdoms[].name", "The kingdom's name."},
          {"kingdoms[].characters", "One object a character of the kingdom that was seen."},
          {"characters[].character", "The character's number."},
          {"characters[].name", "The character's name."},
          {"characters[].information", "False when nothing is known of the character."},
          {"characters[].turn", "The turn of the last sighting, or null."},
          {"characters[].province", "The province of the last sighting (four-digit id), or null when the "
                                    "position is unknown."},
          {"characters[].provinceName", "That province's name, or null."},
          {"characters[].notes", "The report's lines on the character."}},
         "print the analysis of hero movements of every foreign kingdom"},
        {"aux-merge", "XKFILE", "Prints the results text after merging the auxiliary files of the game beside XKFILE.",
         {}, {}, "print the results text after merging the game's auxiliary files"},
        {"aux-save", "XKFILE [--force]",
         "Saves the auxiliary file AUX<game>.K<king> beside XKFILE and prints its path.  From a turn file "
         "that was cut short it does not replace an existing file: it prints the question the program "
         "would ask and exits with status 1.",
         {{"--force", "Replace the existing file even from a turn file that was cut short."}},
         {}, "save the auxiliary file AUX<game>.K<king> beside the turn file"},
        {"batch-merge", "XKFILE",
         "Prints the results text after merging every allied turn file of the same game and turn and the "
         "auxiliary files beside XKFILE, as batch analysis does.",
         {}, {}, "merge all allied turn and aux files; print the results text"},
        {"changes",
         "XKFILE [--previous XKFILE] [--json]",
         "Prints what changed since the turn before, as the Changes Since Last Turn window lists it: the "
         "kingdom's treasury and income, then province by province (in the order of their numbers) owners, "
         "taxes, information levels, features, armies, foreign characters and the player's own characters, "
         "each line followed by the turn data it came from in brackets.  The turn before is the file of "
         "turn N-1 of the same game and king in the same folder (any letter case).  When there is none, it "
         "says so and exits with status 0; a turn before that is damaged or cut short is named and nothing "
         "is compared.",
         {{"--previous XKFILE", "Compare with this turn file instead of the turn before."}, kJsonOption},
         {{"current.turn, current.file", "The open turn: its number and its file's name."},
          {"previous", "The turn compared with, with the same two fields; null when there is none or it is "
                       "damaged."},
          {"problems", "The damaged turn named, with what is wrong with it (empty when none)."},
          {"changes", "One object a change, in the order of the text."},
          {"changes[].kind", "treasury, income, owner, tax, information, feature-appeared, feature-vanished, "
                             "feature-guard, army-appeared, army-moved, army-changed, army-vanished, "
                             "character-appeared, character-moved, character-buried, character-vanished, "
                             "own-joined, own-left, own-place, own-health, own-skill, own-item or own-status."},
          {"changes[].province, changes[].provinceName", "The four-digit id of the province it is listed "
                                                         "under (null for the kingdom's own entries) and the "
                                                         "heading of its group (\"Kingdom\" for those)."},
          {"changes[].from", "For a move: the id of the province it started in; else null."},
          {"changes[].subject", "The character, army or feature number; null for none."},
          {"changes[].before, changes[].after", "The values of the two turns as text, empty where there was "
                                                "none."},
          {"changes[].text", "The line of the report."},
          {"changes[].source", "The turn data it came from: provinces, header, features, armies, located "
                               "characters, character records, statuses, items, or results text SE..."}},
         "print what changed since the turn before"},
        {"check",
         "XKFILE [--json]",
         "Prints the report of Check For Action Errors: the possible problems of the entered orders, "
         "phase by phase, and the basic fiscal forecast.",
         {kJsonOption},
         {{"problems", "One object a possible problem."},
          {"problems[].character", "The character whose plan has the problem; null for the treasury warning."},
          {"problems[].phase", "The phase (1 to 5); null for the treasury warning and when the character has no "
                               "plan."},
          {"problems[].text", "The problem as the report words it."},
          {"fiscal", "The forecast, in gold."},
          {"fiscal.treasury, fiscal.revenues, fiscal.expenses", "The treasury at the start of the turn, the "
                                                                "revenues and the expenses."},
          {"fiscal.available", "Treasury plus revenues minus expenses."},
          {"fiscal.savings", "The gold the orders save: disbanded armies and fired heroes."},
          {"fiscal.signingBonuses", "The upkeep of recruits and the hiring offers."},
          {"fiscal.maintenance", "The new maintenance the orders bring."},
          {"fiscal.result", "Available plus savings minus signing bonuses and maintenance."},
          {"fiscal.sagePercent, fiscal.sageBonus", "The bonus of the sage discoveries: its percent of the "
                                                   "revenues, and the gold."},
          {"fiscal.expectedTreasury", "The treasury expected after the turn."},
          {"treasuryWarning", "Whether the expected treasury is below zero."}},
         "print the orders' possible problems and the fiscal forecast"},
        {"dump", "XKFILE", "Prints the whole game state as JSON, with the model's field names.", {}, {},
         "print the whole game state as JSON"},
        {"find",
         "XKFILE [--turns-back N] [--own-only] [--json] STRING...",
         "Find in Files: the lines of the results texts (SE files) of this turn and the N turns before it, "
         "of every king or only the player's, that hold one of up to five strings, with three lines of "
         "context.",
         {{"--turns-back N", "Search the results texts of the N turns before this one too (0 to 50, default "
                             "5); 0 searches this turn's only.  --years N is the old name of this option."},
          {"--own-only", "Search only the player's own results texts."},
          {"--", "Ends the options: every argument after it is a search string."},
          kJsonOption},
         {{"strings", "The search strings."},
          {"years", "The number of turns before this one that were searched (--turns-back)."},
          {"allKings", "Whether the results texts of every king were searched: false with --own-only."},
          {"files", "One object a results text with matches."},
          {"files[].turn, files[].king", "The turn and the king of the results text."},
          {"files[].blocks", "The matches with their context: each block a list of lines."},
          {"blocks[][].text", "A line of the results text."},
          {"blocks[][].match", "True for a line that holds a search string."},
          {"terminated", "Whether the search stopped at 2000 lines of output."}},
         "find strings in the results texts of this and earlier turns"},
        {"info", "XKFILE", "Prints the turn header and the table counts.", {}, {},
         "print the turn header and the table counts"},
        {"list",
         "characters|armies|provinces|heroes XKFILE [--csv|--json]",
         "Prints one of the turn's lists, the rows the List window shows: the kingdom's own characters "
         "(number, name, province, race, alignment, temperament, pay and the modified skills), the armies "
         "seen (number, leader, kingdom, province, race, type, experience), the known provinces of the "
         "region (id, name, terrain, owner, population, tax, information) or the foreign heroes whose place "
         "is known (number, name, kingdom, kind, province, race, pay).  Without an option the rows are a "
         "table in columns.",
         {{"--csv", "Print the rows as CSV (RFC 4180, UTF-8, a header row of the column headings, records "
                    "ended by CR LF), as the List window exports them."},
          kJsonOption},
         {{"list", "The list's name: characters, armies, provinces or heroes."},
          {"columns", "The columns in order, as the table and the CSV show them."},
          {"columns[].key, columns[].heading, columns[].numeric",
           "The field of each row that holds the column, the column's heading (the CSV header) and whether "
           "its values are numbers."},
          {"rows", "One object a row, a field per column key: numbers for numeric columns (null when "
                   "unknown), texts otherwise (empty when unknown)."},
          {"rows[].number, rows[].name, rows[].province, rows[].provinceName, rows[].race",
           "The character's or army's number, the name, the four-digit id and the name of the province, the "
           "race (of armies in the plural: Humans, Elves, ...)."},
          {"rows[].alignment, rows[].temperament, rows[].pay",
           "Of characters: alignment and temperament; of characters and heroes the pay in gold."},
          {"rows[].tactics, rows[].marches, rows[].navigation, rows[].archery, rows[].meleeing, "
           "rows[].whiteMagic, rows[].necromancy, rows[].elementMagic, rows[].psychicMagic, rows[].illusions, "
           "rows[].druidism, rows[].thievery, rows[].exploring, rows[].spying, rows[].sageness",
           "Of characters: the modified skills, as the character sheet shows them."},
          {"rows[].leader, rows[].leaderName, rows[].type, rows[].experience",
           "Of armies: the leading character (null for a mercenary or a garrison, whose leaderName says "
           "which), the army type and the experience."},
          {"rows[].kingdom, rows[].kingdomName",
           "Of armies and heroes: the kingdom (null when none is known) and its king's name."},
          {"rows[].kind", "Of heroes: king, hero, provincial chieftain, wandering hero or buried."},
          {"rows[].terrain, rows[].owner, rows[].ownerName, rows[].population, rows[].tax, rows[].information",
           "Of provinces: the terrain, the owning kingdom (null when none) and its king's name, the people, "
           "the tax and how much is known of the province (percent)."}},
         "print the turn's characters, armies, provinces or foreign heroes"},
        {"orders",
         "XKFILE [--json]",
         "Prints the orders summary of the turn, as the orders pane shows it.",
         {kJsonOption},
         ordersFields,
         "print the orders summary, as the orders pane shows it"},
        {"results",
         "XKFILE [--no-discoveries] [--no-treasures] [--no-heroes] [--merge FILE...]",
         "Prints the generated results text (character sheets, other characters, armies, features, sage "
         "discoveries, kingdom summaries), with the display options of the profile.",
         {{"--no-discoveries", "Leave out the sage discoveries."},
          {"--no-treasures", "Leave out the treasures."},
          {"--no-heroes", "Leave out the other kingdoms' heroes."},
          {"--merge FILE...", "Merge these allies' turn files first, in order, as Merge does.  When one of them "
                              "cannot be merged nothing is printed and the exit status is 1."}},
         {}, "print the generated results text, after merging allies' turns"},
        {"save-moves", "XKFILE [--out FILE] [--force]",
         "Opens the turn with its saved orders and writes its moves file (QV...) again.  From a turn file "
         "that was cut short it does not replace an existing file: it prints the question the program "
         "would ask and exits with status 1.",
         {{"--out FILE", "Write the moves file to FILE instead of beside the turn file."},
          {"--force", "Replace the existing file even from a turn file that was cut short."}},
         {}, "write the turn's moves file (QV...) again"},
        {"send-moves",
         "XKFILE [--to ADDRESS] [--smtp URL] [--from ADDRESS] [--subject TEXT] [--password-stdin] [--force]",
         "Saves the moves file as save-moves does and sends it to the moderator as an attachment of its "
         "exact bytes.  With a mail server (--smtp, or the one set up in marldesk's Send Moves dialog) it "
         "goes from the player's address to the moderator with a copy to the player; otherwise the "
         "desktop's mail program gets it (xdg-email --subject SUBJECT --attach FILE ADDRESS) to send.\n\n"
         "The moderator's address and the subject are those of the game in the profile unless given.  "
         "The password of the server's user is read from MARLDESK_SMTP_PASSWORD or, with --password-stdin, "
         "from the first line of standard input; never from the command line.  It is never sent "
         "unencrypted to another computer: there the server needs STARTTLS or TLS.  When sending fails "
         "the message names the server or the program and the reason, and the moves file stays saved.",
         {{"--to ADDRESS", "The moderator's address."},
          {"--smtp URL", "The mail server: smtp://[USER@]HOST[:PORT] (STARTTLS, port 587 unless given), "
                         "smtps://[USER@]HOST[:PORT] (TLS, port 465) or smtp+plain://[USER@]HOST[:PORT] (no "
                         "encryption, port 25; with a user only to this computer's own server)."},
          {"--from ADDRESS", "The player's address: the sender, and the receiver of the copy."},
          {"--subject TEXT", "The subject; {game}, {turn} and {kingdom} are replaced by the numbers "
                             "(default \"Moves game {game} turn {turn} kingdom {kingdom}\")."},
          {"--password-stdin", "Read the server's password from standard input."},
          {"--force", "Save and send even over an existing moves file from a turn file that was cut short."}},
         {}, "save the moves file and send it to the moderator"},
        {"simulate",
         "WARFILE --xk XKFILE [--seed N] [--runs N] [--json]",
         "Prints the battle report of a saved Attack Simulator battle (.war) fought against the turn's "
         "game state.",
         {{"--xk XKFILE", "The turn whose game state the battle is fought in."},
          {"--seed N", "Start the random numbers as if the time in seconds were N: the same seed gives "
                       "the same report."},
          {"--runs N", "Fight the battle N times instead of 1000."},
          kJsonOption},
         {{"setup", "The battle."},
          {"setup.province", "The province of the battle (four-digit id)."},
          {"setup.terrain", "The battle terrain's name, or null."},
          {"setup.island", "Whether the battle is on an island."},
          {"setup.minWidth, setup.maxWidth", "The narrowest and widest front."},
          {"setup.duelChance", "The chance of a duel of the leaders, in percent."},
          {"setup.attackerDuelVictory", "The attacker's chance of winning the duel, in percent."},
          {"setup.attacker, setup.defender", "The two sides, with these fields:"},
          {"leader", "The commander as typed in the simulator (a character number)."},
          {"leaderRace, leaderRaceName", "The commander's race as a number and its name."},
          {"alignment, alignmentName", "The side's alignment as a number and its name (Divine, Good, ...), "
                                       "both null when none was chosen."},
          {"tacticsSkill, druidismSkill", "The leader's skills."},
          {"explorationPercent", "The exploration of the battle province, in percent."},
          {"fanaticalFrontUnit", "Whether the front unit fights fanatically."},
          {"homeProvince", "Whether the side fights in its home province."},
          {"oratoryChance", "The chance of the leader's oratory, in percent."},
          {"phantasmalChance, phantasmalLevel", "The chance and level of phantasmal forces."},
          {"armies", "One object an army in battle order."},
          {"armies[].description", "The army as the report describes it."},
          {"armies[].race, armies[].raceName", "The army's race as a number and its name."},
          {"armies[].type, armies[].typeName", "The army's type as a number and its name (Lt Cav, ...)."},
          {"armies[].quality, armies[].qualityName", "The army's quality (0 to 8) and its name (Depleted to "
                                                     "Super-Elite++)."},
          {"armies[].fanaticalPercent", "The fanatical part of the army, in percent."},
          {"armies[].level", "The army's level."},
          {"armies[].baseStrength", "Its strength before the battle."},
          {"armies[].engagements", "How often it was engaged over all runs."},
          {"armies[].averageStrength", "Its average strength after the battle."},
          {"runs, attackerWins, defenderWins, draws", "How often the battle was fought and how it ended."},
          {"P", "The attacker's chance of victory in whole percent (draws count half)."},
          {"odds", "The odds of the report (this number to 1)."}},
         "fight a saved Attack Simulator battle (.war) and print the odds"},
        {"stats",
         "XKFILE [--csv|--json]",
         "Prints the Kingdom Statistics table: for every turn of the game in the folder of XKFILE (any "
         "letter case) up to its own and every kingdom any of them shows, the provinces it holds, the exact "
         "taxes known of them (the player's own, and those learnt from allies; tax classes are not counted), "
         "the armies seen and their strength (base strength of the type times experience + 1), and its "
         "living characters seen; the player's treasury and expected revenues per turn.  A damaged or cut "
         "earlier turn is named first and the others are shown.",
         {{"--csv", "Print the table as CSV with the header turn,kingdom,name,provinces,tax,armies,strength,"
                    "characters."},
          kJsonOption},
         {{"turns", "One object a turn, in turn order."},
          {"turns[].turn", "The turn's number."},
          {"turns[].treasury, turns[].revenues", "The player's gold in treasury and expected revenues from "
                                                 "the turn's results text; null without one."},
          {"turns[].kingdoms", "One object a kingdom known, in kingdom order."},
          {"kingdoms[].kingdom, kingdoms[].name", "The kingdom's number and its king's name."},
          {"kingdoms[].provinces", "The provinces it holds."},
          {"kingdoms[].tax", "The exact taxes known of them."},
          {"kingdoms[].armies, kingdoms[].strength", "The armies seen and their strength."},
          {"kingdoms[].characters", "Its living characters seen."},
          {"problems", "The damaged earlier turns, each named with what is wrong with it."}},
         "print the kingdoms' figures over the turns of the game"},
        {"text-map", "XKFILE PROVINCE",
         "Prints the text map Copy Text Map puts on the clipboard, around the province with the four-digit "
         "id PROVINCE (for example 1403).",
         {}, {}, "print the text map around a province"},
        {"turn-text", "XKFILE", "Prints the moderator's results text of the turn as the Results Window holds it.", {}, {},
         "print the moderator's results text of the turn"},
    };
}

// Folds a text into lines of at most `width` characters, each starting with `indent` blanks, and
// ends the last one with a newline. A single word longer than the line is not split and runs past
// the width. Words are joined by one blank, so the double blanks after sentences in the tables
// come out as one. Lengths are counted in bytes, which equals columns as long as the text is
// ASCII. An empty text gives an empty string without a newline, a case programHelp has to handle.
std::string wrapped(std::string_view text, size_t indent, size_t width)
{
    std::string out;
    // The length of the current output line; 0 means that nothing has been written on it, not even
    // the indent. This holds with an indent of 0 too, because a word that is not empty follows the
    // indent at once.
    size_t column = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        // The break has to be recognised before the search for a word, which stops at any newline.
        // The first newline ends the current line, the second leaves a blank one, and column 0
        // makes the next word start with the indent again. compare cuts its range at the end of
        // the text, so a lone newline in last place does not match and nothing is read past the
        // end.
        if (text.compare(pos, 2, "\n\n") == 0) {
            out += "\n\n";
            column = 0;
            pos += 2;
            continue;
        }
        size_t end = text.find_first_of(" \n", pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view word = text.substr(pos, end - pos);
        // The word is empty when pos stands on a blank or on a lone newline, for instance at the
        // start of a text; then only the separators below are passed.
        if (!word.empty()) {
            // The first word of a line is written whatever its length, since a further break would
            // not make it fit. Otherwise the + 1 counts the blank that would join the word to the
            // line: at width 78 and column 70, a word of 7 letters ends exactly at 78 and stays,
            // while one of 8 would reach 79 and goes to the next line.
            if (column == 0) {
                out.append(indent, ' ');
                column = indent;
            } else if (column + 1 + word.size() > width) {
                out += '\n';
                out.append(indent, ' ');
                column = indent;
            } else {
                out += ' ';
                ++column;
            }
            out += word;
            column += word.size();
        }
        pos = end;
        // Passes the blanks behind the word and then at most one newline, which so counts as a
        // blank between words. The first of two newlines is left in place for the next round to
        // find the paragraph break whole; passing it here would merge the two paragraphs.
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
        if (pos < text.size() && text[pos] == '\n' && text.compare(pos, 2, "\n\n") != 0)
            ++pos;
    }
    // Closes a line that has something on it. After a text that ends in a paragraph break the
    // column is 0, and no further newline is added.
    if (column > 0)
        out += '\n';
    return out;
}

// Writes a list for the terminal: the term on a line of its own, its description below it,
// indented by 6 and folded at 78. Terms are not folded, so a row of joined JSON field names stays
// one long line. An item with an empty description leaves just its term.
void appendItems(std::string& out, const std::vector<ManualItem>& items)
{
    for (const ManualItem& item : items) {
        out += "  ";
        out += item.term;
        out += '\n';
        out += wrapped(item.text, 6, 78);
    }
}

// Text for the page's body: backslashes and hyphens escaped, a line never starting with a control
// character.
std::string roff(std::string_view text)
{
    // roff reads a backslash as the start of an escape and may print a bare hyphen as a
    // typographic one, which spoils options such as --json for copying and searching. The input is
    // read once, so the backslashes added here are not escaped again; a text must therefore pass
    // through this function a single time, and the callers add macros such as .TP outside it.
    std::string out;
    for (char ch : text) {
        if (ch == '\\')
            out += "\\e";
        else if (ch == '-')
            out += "\\-";
        else
            out += ch;
        // \& is a character of no width. After it, a full stop or an apostrophe is no longer the
        // first character of its line, and roff prints it instead of reading a request.
        if (ch == '\n')
            out += "\\&";
    }
    return out;
}

// Splits the text at its blank lines and opens each part with .PP, the man macro for a paragraph.
// The summary of send-moves has one blank line and gives two paragraphs. An empty text still
// writes one .PP.
void roffParagraphs(std::string& out, std::string_view text)
{
    size_t pos = 0;
    // pos equals the size for an empty text and after one that ends in a blank line. substr
    // accepts that position and gives an empty paragraph; the search finds nothing there, which
    // ends the loop.
    while (pos <= text.size()) {
        size_t end = text.find("\n\n", pos);
        std::string_view para = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        out += ".PP\n" + roff(para) + "\n";
        if (end == std::string_view::npos)
            break;
        pos = end + 2;
    }
}

// .TP takes the next line as a tag, here the term in bold, and sets what follows as its indented
// description. The newlines belong to the syntax, since .TP and .B must each begin a line. An
// empty list adds nothing, so a caller needs a test just where it writes a heading first.
void roffItems(std::string& out, const std::vector<ManualItem>& items)
{
    for (const ManualItem& item : items)
        out += ".TP\n.B " + roff(item.term) + "\n" + roff(item.text) + "\n";
}

std::string upper(std::string_view s)
{
    std::string out(s);
    // The lambda takes an unsigned char because toupper is undefined for negative values other
    // than EOF, and a plain char above 127 can be negative.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

}  // namespace

// The page is a static object of the function: it is built at the first call, also when two
// threads arrive together, and lives until the program ends. findManualCommand relies on this,
// since it returns pointers into the page's command list.
const ManualPage& cliManual()
{
    // The synopsis lines hold the arguments alone; the renderers put the program's name in front.
    // Because this page has commands, programHelp prints their table in place of the description,
    // which therefore appears in the man page alone. The options here are the program's own, apart
    // from those of its commands.
    static const ManualPage page{
        "marldesk-cli",
        "read play-by-mail turn files and prepare moves from scripts",
        {"COMMAND [ARGUMENTS]", "COMMAND --help", "--help", "--version"},
        "marldesk-cli reads the binary turn-result files the moderator sends every player and prints what "
        "the desktop program marldesk shows: the results text, the orders summary, the check of the "
        "orders, the analysis of hero movements, battle simulations, searches through the results texts "
        "of earlier turns.  It needs no display.\n\n"
        "Messages the reading shows go to standard error as CAPTION: TEXT.  Texts from the game's files "
        "(Windows-1252) are written as UTF-8.\n\n"
        "XKFILE below is a turn-result file (xk<game>t<turn>.k<king>, in any letter case).  It is opened as "
        "the application opens it: the kind checks, the previous turn's results text, the saved orders.",
        {{"--help, -h", "Print the list of commands and exit.  After a command: print that command's usage."},
         {"--version", "Print the version and exit."}},
        cliCommands(),
        cliSections(),
    };
    return page;
}

const ManualPage& guiManual()
{
    // The empty list between the options and the sections is the commands, and it decides the form
    // of the help: programHelp prints the description in place of a command table and leaves out
    // the hint about COMMAND --help, and manPage writes no COMMANDS section.
    static const ManualPage page{
        "marldesk",
        "desktop aid for a play-by-mail fantasy strategy game on a hex map",
        {"[XKFILE]", "--export-map OUT.png XKFILE", "--print-map OUT.pdf XKFILE", "--help", "--version"},
        "marldesk opens a kingdom's turn-result file, shows what the kingdom knows on the hex map and in "
        "the results text, and helps the player enter the orders and write the plain-text moves file the "
        "moderator's computer reads.  Without XKFILE it shows the Open dialog at once.\n\n"
        "XKFILE is a turn-result file (xk<game>t<turn>.k<king>, in any letter case); the whole rest of the "
        "command line is taken as its name.  The user guide is /usr/share/doc/marldesk/USER-GUIDE.md; "
        "Help > Contents shows it in the program.",
        {{"--export-map OUT.png XKFILE", "Open the turn without a window and save the whole known map as a "
                                         "PNG image, drawn as the map pane draws it with the display options "
                                         "of the profile.  OUT.png must end in .png (in any letter case): "
                                         "another name is a wrong command line."},
         {"--print-map OUT.pdf XKFILE", "Open the turn without a window and print the map into a PDF file."},
         {"--help, -h", "Print the usage and exit."},
         {"--version", "Print the version and exit."}},
        {},
        {{"EXIT STATUS",
          nullptr,
          {{"0", "The program ended normally, or the image or PDF was written."},
           {"1", "The turn did not open, the image or PDF could not be written, or there is no display to "
                 "open the window on (\"no display: set DISPLAY or use --export-map/--print-map\"); the "
                 "reason goes to standard error."},
           {"2", "A wrong command line: an option marldesk does not know (it is named), --help or --version "
                 "followed by more, or wrong arguments of --export-map or --print-map.  A file name that "
                 "begins with - follows --."}}},
         {"ENVIRONMENT",
          nullptr,
          {{"MARLDESK_INI", "The profile file to use instead of the one in the configuration folder."},
           {"XDG_CONFIG_HOME", "The configuration folder (default ~/.config); the profile is "
                               "$XDG_CONFIG_HOME/Marldesk/MARLDESK.INI."},
           {"XDG_STATE_HOME", "The folder of the recovery drafts (default ~/.local/state); the drafts are in "
                              "$XDG_STATE_HOME/marldesk."},
           {"QT_QPA_PLATFORM", "The Qt platform; --export-map and --print-map use offscreen unless it is set."}}},
         {"FILES",
          nullptr,
          {{"~/.config/Marldesk/MARLDESK.INI", "The profile: settings, display options, recent files."},
           {"~/.local/state/marldesk/XKFILE-HASH.draft", "The recovery draft of a turn's unsaved orders (the "
                                                        "moves file as it would be saved), written shortly after "
                                                        "every change and removed by a save or a No to Save "
                                                        "changes?; the next open of the turn offers it back."},
           {"/usr/share/marldesk/heraldry", "The 27 ancestral heraldry symbol files (*.HER)."},
           {"/usr/share/doc/marldesk/USER-GUIDE.md", "The user guide."}}},
         {"SEE ALSO", "marldesk-cli(1)", {}}},
    };
    return page;
}

// Searches the command-line tool's page for exactly this name, case included. An unknown name
// gives nullptr, which has to be tested before the result is passed to commandHelp as a reference.
// The comparison is of characters and not of addresses, because one side is a string_view.
const ManualCommand* findManualCommand(std::string_view name)
{
    for (const ManualCommand& c : cliManual().commands)
        if (name == c.name)
            return &c;
    return nullptr;
}

// Puts the terminal help of one command together. The tool's name is written out because guiManual
// has no commands. The headings depend on the lists: text-map has neither options nor JSON fields,
// so its help ends after the paragraph on XKFILE.
std::string commandHelp(const ManualCommand& command)
{
    std::string out = "usage: marldesk-cli " + std::string(command.name) + " " + command.synopsis + "\n\n";
    out += wrapped(command.summary, 0, 78);
    // wrapped has already ended the summary's last line, so this newline makes a blank line
    // between the two paragraphs.
    out += "\n" + wrapped(kXkFile, 0, 78);
    if (!command.options.empty()) {
        out += "\noptions:\n";
        appendItems(out, command.options);
    }
    if (!command.jsonFields.empty()) {
        out += "\nJSON fields:\n";
        appendItems(out, command.jsonFields);
    }
    return out;
}

// Writes a program's general help. `unlisted` holds rows for the command table that are not in
// page.commands; they come after the commands and count for the width of the name column. For a
// page without commands they are not used. Their term and text must not be null, since strlen and
// the conversion to string_view read them without a test.
std::string programHelp(const ManualPage& page, const std::vector<ManualItem>& unlisted)
{
    std::string out;
    // Both prefixes are seven characters long, so the synopsis lines stand exactly below each
    // other.
    for (size_t i = 0; i < page.synopsis.size(); ++i)
        out += std::string(i == 0 ? "usage: " : "       ") + page.program + " " + page.synopsis[i] + "\n";
    if (page.commands.empty()) {
        out += "\n" + wrapped(page.description, 0, 78);
    } else {
        // Commands and extra rows are gathered first so that one column fits them all. A missing
        // brief line becomes an empty text, because wrapped takes a string_view and none may be
        // made from a null pointer.
        std::vector<ManualItem> rows;
        for (const ManualCommand& c : page.commands)
            rows.push_back({c.name, c.brief ? c.brief : ""});
        rows.insert(rows.end(), unlisted.begin(), unlisted.end());
        // The longest term sets the column of the descriptions, with two blanks before the names
        // and two after the longest. With the tool's commands alone that is batch-merge, 11
        // letters, so the descriptions start after 2 + 11 + 2 = 15 characters.
        size_t width = 0;
        for (const ManualItem& row : rows)
            width = std::max(width, std::strlen(row.term));
        // Names in one column, descriptions aligned after them; a long description goes on under
        // itself.
        const size_t column = 2 + width + 2;
        out += "\ncommands:\n";
        for (const ManualItem& row : rows) {
            std::string line = "  " + std::string(row.term);
            // Indenting by the full column leaves blanks at the start of the first line, where the
            // name belongs. Below, as many of them are cut as the name part is long: "  dump"
            // takes 6 of 15, and the 9 that remain bring the description to the common column. The
            // name part is at least two characters shorter than the column, so the cut removes
            // nothing but blanks.
            std::string text = wrapped(row.text, column, 78);
            // An empty description gives an empty string here. The name then stands alone, and the
            // substr below is not reached, which would throw because its start lies past the end.
            if (text.empty()) {
                out += line + "\n";
                continue;
            }
            out += line + text.substr(line.size());
        }
    }
    if (!page.options.empty()) {
        out += "\noptions:\n";
        appendItems(out, page.options);
    }
    if (!page.commands.empty())
        out += "\n'" + std::string(page.program) + " COMMAND --help' prints a command's usage and options.\n";
    return out;
}

// Writes the page as roff source with the man macros, for section 1. Version and date come from
// the caller and no clock is read, so equal arguments give equal text. Strings from the tables
// pass through roff, except the name in the .TH line; the requests around them are written as they
// are, at the start of a line. The description and the sections are printed for a page with
// commands too, unlike in programHelp.
std::string manPage(const ManualPage& page, std::string_view version, std::string_view date)
{
    // .TH takes the title, the section number, the date, the source and the name of the manual.
    // The quotes keep a field with blanks in it, such as "User Commands", one argument.
    std::string out = ".TH " + upper(page.program) + " 1 \"" + std::string(date) + "\" \"Marldesk " +
                      std::string(version) + "\" \"User Commands\"\n";
    // Name, escaped dash and purpose stay on one line: the tools that index man pages for whatis
    // and apropos expect the NAME section in this form.
    out += ".SH NAME\n" + roff(page.program) + " \\- " + roff(page.purpose) + "\n";
    out += ".SH SYNOPSIS\n";
    // roff fills the bold name and the arguments into one output line. .br then ends it; without
    // that the next synopsis would run on behind this one.
    for (const char* line : page.synopsis)
        out += ".B " + roff(page.program) + "\n" + roff(line) + "\n.br\n";
    out += ".SH DESCRIPTION\n";
    roffParagraphs(out, page.description);
    if (!page.options.empty()) {
        out += ".SH OPTIONS\n";
        roffItems(out, page.options);
    }
    if (!page.commands.empty()) {
        out += ".SH COMMANDS\n";
        for (const ManualCommand& c : page.commands) {
            // The heading repeats the arguments because a command has no synopsis section of its
            // own.
            out += ".SS " + roff(c.name) + " " + roff(c.synopsis) + "\n";
            roffParagraphs(out, c.summary);
            roffItems(out, c.options);
            if (!c.jsonFields.empty()) {
                // .PP also ends the indented description of the last option, so that this line
                // starts at the margin of the summary again.
                out += ".PP\nJSON fields:\n";
                roffItems(out, c.jsonFields);
            }
        }
    }
    for (const ManualSection& s : page.sections) {
        out += ".SH " + roff(s.title) + "\n";
        // Needed because roffParagraphs takes a string_view, and making one from a null pointer is
        // undefined. The items need no test, as an empty list writes nothing.
        if (s.text)
            roffParagraphs(out, s.text);
        roffItems(out, s.items);
    }
    return out;
}

}  // namespace marl
