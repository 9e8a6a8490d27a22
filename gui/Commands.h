/*
 * Gives each menu and toolbar command one integer, shared by whatever raises a command and
 * whatever carries it out. The constants are inline constexpr, so the header can be included
 * widely and the names can serve as case labels. No two constants have the same value, and a new
 * one must keep it so across the whole header, not just its own group. Every value is above 32767,
 * so an id needs an int or an unsigned 16-bit type: 32769 in a signed 16-bit one would read as
 * -32767.
 */
#pragma once
// Command identifiers.  The numbers are those the program has always used, so that tests and the
// menus can name a command the same way.
namespace marl::gui::cmd {

// Platform commands.
inline constexpr int FileNew = 57600;
inline constexpr int FileOpen = 57601;
inline constexpr int FileClose = 57602;
inline constexpr int FileSave = 57603;  // Save Moves
inline constexpr int FilePrintSetup = 57606;
inline constexpr int FilePrint = 57607;
inline constexpr int FilePrintPreview = 57609;
// The next number used here is 57634, so 57617 to 57633 are not assigned in this header.
inline constexpr int FileMru1 = 57616;
inline constexpr int EditCopy = 57634;
inline constexpr int EditCut = 57635;
inline constexpr int EditPaste = 57637;
inline constexpr int EditUndo = 57643;
inline constexpr int EditRedo = 57644;
inline constexpr int WindowNew = 57648;
inline constexpr int WindowArrange = 57649;
inline constexpr int WindowCascade = 57650;
inline constexpr int WindowTile = 57651;
inline constexpr int AppAbout = 57664;
inline constexpr int AppExit = 57665;
inline constexpr int HelpIndex = 57666;
inline constexpr int HelpUsing = 57668;
inline constexpr int ContextHelp = 57669;
inline constexpr int Help = 57670;
inline constexpr int NextPane = 57680;
inline constexpr int PrevPane = 57681;
// These two lie outside the 576xx run of the other platform commands, so a range test on that run
// would miss them.
inline constexpr int ViewToolbar = 59392;
inline constexpr int ViewStatusBar = 59393;

// Options.
inline constexpr int DisplayDiscoveries = 32781;
inline constexpr int DisplayTreasures = 32782;
// Goes to Application::onOptionDialog, as do Borders, ProvincialTags and SetHeraldryDirectory.
inline constexpr int PrintoutScaling = 32784;
inline constexpr int DisplayEmptyHexes = 32785;
inline constexpr int Borders = 32786;
inline constexpr int ProvincialTags = 32787;
inline constexpr int PrintArea = 32789;
inline constexpr int DisplayHeroes = 32790;
inline constexpr int PrintInColor = 32792;
inline constexpr int SetOrigin = 32793;
inline constexpr int SetHeraldryDirectory = 32797;

// Document commands.
inline constexpr int BreakWithKings = 32769;
inline constexpr int TreatWithKings = 32770;
inline constexpr int Merge = 32771;
// The numbers interleave with the options: 32779 and 32780 stand here, 32781 and 32782 above.
inline constexpr int BatchMerge = 32779;
inline constexpr int CopyTextMap = 32780;
inline constexpr int SimulateBattle = 32783;
inline constexpr int LocateHero = 32791;
inline constexpr int SaveAuxInfo = 32794;
inline constexpr int MergeAuxInfo = 32795;
inline constexpr int CheckActions = 32798;
inline constexpr int AdjustVerticalSplit = 32799;
inline constexpr int AdjustHorizontalSplit = 32800;
inline constexpr int LocateProvince = 32801;
inline constexpr int Vote = 32802;
inline constexpr int NewAbilities = 32852;
inline constexpr int RepeatAction = 32854;
inline constexpr int ResultsWindow = 32855;
inline constexpr int AnalysisWindow = 32856;
inline constexpr int BatchAnalysis = 32857;
inline constexpr int FindInFiles = 32858;
inline constexpr int SendMessage = 32871;
// Out of numeric order here: 32906 follows FindText, 32905.
inline constexpr int ModeratorComments = 32906;
inline constexpr int SaveWindowArrangement = 32872;
inline constexpr int ExportMapImage = 32900;
inline constexpr int HeroSightings = 32901;
inline constexpr int ZoomIn = 32902;
inline constexpr int ZoomOut = 32903;
inline constexpr int ZoomActualSize = 32904;
inline constexpr int FindText = 32905;
inline constexpr int SendMoves = 32920;
inline constexpr int ListWindow = 32921;
inline constexpr int ChangesWindow = 32930;
// Application holds this state and that of AgeOfKnowledge in members of its own, outside
// AppSettings.
inline constexpr int ShowChanges = 32931;
inline constexpr int AgeOfKnowledge = 32932;
inline constexpr int PreviousTurn = 32933;
inline constexpr int NextTurn = 32934;
inline constexpr int KingdomStatistics = 32935;
inline constexpr int Overview = 32950;
inline constexpr int MeasureDistance = 32951;
inline constexpr int ViewNotes = 32952;
inline constexpr int EditNote = 32953;

}  // namespace marl::gui::cmd
