// Batch Merge: the numbered searches, the proposal, the questions and the order of merging.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/document/BatchMerge.h"
#include "core/document/DocumentLifecycle.h"
#include "core/formats/AllyMerge.h"
#include "core/formats/AuxFile.h"
#include "core/formats/OpenDocument.h"
#include "core/formats/ResultsText.h"
#include "core/model/GameDocument.h"
#include "core/model/OpenContext.h"
#include "core/support/UserInterface.h"
#include "tests/support/AllyFixtures.h"
#include "tests/support/HintRecorder.h"
#include "tests/support/TempDir.h"
#include "tests/support/TurnFileWriter.h"

namespace marl {
namespace {

using marl::testing::HintRecorder;
using marl::testing::turnFileBytes;

using marl::testing::TempDir;
using marl::testing::TurnFileDescription;



// SetUp writes just the player's own turn file. A test puts its other files beside it and calls
// open() before run(), because doc is null until then.
class BatchMerge : public ::testing::Test {
protected:
    void SetUp() override { put("XK12T5.K3", turnFileBytes(marl::testing::playerTurnForMerge())); }

    void open()
    {
        doc = std::make_unique<GameDocument>(ui);
        ASSERT_TRUE(openDocument(*doc, path("XK12T5.K3"), context, ResultsOptions{}));
        setPathName(*doc, path("XK12T5.K3"), false, context);
        // The view is added, and the messages are cleared, after loading, so what they hold later
        // comes from the merge alone.
        doc->addView(&view);
        ui.messages.clear();
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    void put(const std::string& name, const std::string& bytes) { marl::testing::writeFile(dir / name, bytes); }
    bool run(bool interactive) { return batchMerge(*doc, interactive, context, ResultsOptions{}); }

    TempDir dir;
    RecordingUserInterface ui;
    OpenContext context;
    HintRecorder view;
    // Declared last and therefore destroyed first, while the ui and view it was given still exist.
    std::unique_ptr<GameDocument> doc;
};

TEST_F(BatchMerge, NumberedSearchTriesKingsZeroToThirtyOneWhateverTheCase)
{
    // Three of these must be passed over: K32 lies beyond 31, K07 has a leading zero and T4 is
    // another turn.
    for (const char* name : {"XK12T5.K0", "xk12t5.k7", "XK12T5.K31", "XK12T5.K32", "XK12T5.K07", "XK12T4.K1"})
        put(name, "x");
    std::vector<NumberedMatch> found = numberedSearch(dir.path().string() + "/", "XK12T5.K*");
    ASSERT_EQ(found.size(), 4u);  // with the player's own XK12T5.K3
    // The matches come in order of number, not of text, so K7 stands before K31. The name follows
    // the pattern's spelling while the path keeps the spelling found on disk.
    EXPECT_EQ(found[0].name, "XK12T5.K0");
    EXPECT_EQ(found[1].name, "XK12T5.K3");
    EXPECT_EQ(found[2].name, "XK12T5.K7");
    EXPECT_EQ(found[2].path, path("xk12t5.k7"));
    EXPECT_EQ(found[2].number, 7);
    EXPECT_EQ(found[3].name, "XK12T5.K31");
    // XK12T5.K0 doesn't fit either, as it has no number left for the star before the final 0.
    EXPECT_TRUE(numberedSearch(dir.path().string() + "/", "XK12T5.K*0").empty());
}

TEST_F(BatchMerge, ProposesTurnFilesThenAuxiliaryFilesNotYetIncorporated)
{
    // Written as 9 before 7, so the proposal's order can't come from the order of creation.
    put("XK12T5.K9", turnFileBytes(marl::testing::allyTurnForMerge(9)));
    put("XK12T5.K7", turnFileBytes(marl::testing::allyTurnForMerge(7)));
    // The next four files add one name to the proposal. Another turn, the player's own kingdom 3
    // and another game are refused, which leaves AUX12.K7.
    put("XK12T4.K7", "another turn");
    put("AUX12.K3", "the player's own\r\n");
    put("AUX12.K7", "#\r\n");
    put("AUX11.K7", "another game\r\n");
    open();
    EXPECT_EQ(turnFilePattern(*doc), "XK12T5.K*");
    EXPECT_EQ(auxFilePattern(*doc), "AUX12.K*");
    BatchProposal p = batchMergeProposal(*doc);
    EXPECT_EQ(p.names, (std::vector<std::string>{"XK12T5.K7", "XK12T5.K9", "AUX12.K7"}));
    // A blank follows each name, the last one included.
    EXPECT_EQ(p.text, std::string(kBatchProposalHead) + "XK12T5.K7 XK12T5.K9 AUX12.K7 ");

    // Cancel merges nothing.
    ui.answers = {MessageResult::Cancel};
    EXPECT_FALSE(run(true));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, p.text);
    EXPECT_EQ(ui.messages[0].caption, "Batch Merge");
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(ui.messages[0].buttons, MessageButtons::OkCancel);
    EXPECT_FALSE(doc->isOwnCharacter(7));
    // The question comes before the wait cursor and before any update, so Cancel leaves no trace
    // of either.
    EXPECT_EQ(ui.waitCount, 0);
    EXPECT_TRUE(view.hints.empty());

    // OK merges both allies; AUX12.K7 is skipped, its kingdom being incorporated by then.
    ui.messages.clear();
    ui.answers = {MessageResult::Ok};
    EXPECT_TRUE(run(true));
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(doc->isOwnCharacter(7));
    EXPECT_TRUE(doc->isOwnCharacter(9));
    // Still false because the one auxiliary file was skipped; a later one could still be merged.
    EXPECT_FALSE(doc->auxMerged);
    EXPECT_EQ(ui.waitCount, 1);
    EXPECT_EQ(ui.waitDepth, 0);
    // Two files were merged, but the views are told once, at the end.
    EXPECT_EQ(view.hints, std::vector<unsigned>{bits(Hint::All)});

    // Nothing is left: said from the menu, silent for batch analysis.
    ui.messages.clear();
    EXPECT_FALSE(run(false));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(run(true));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, kBatchNothingMessage);
    EXPECT_EQ(ui.messages[0].caption, "Batch Merge");
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(ui.messages[0].buttons, MessageButtons::Ok);
}

TEST_F(BatchMerge, AFileIsSkippedWhenAnEarlierOneIncorporatedItsKingdom)
{
    // XK12T5.K1 holds kingdom 7's turn: once it is merged, XK12T5.K7 is no longer needed.
    put("XK12T5.K1", turnFileBytes(marl::testing::allyTurnForMerge(7)));
    TurnFileDescription other = marl::testing::allyTurnForMerge(7);
    // The same kingdom under another name: the name found in the document afterwards tells which
    // of the two files was read.
    other.characterNames[7] = "Second Queen";
    put("XK12T5.K7", turnFileBytes(other));
    open();
    // Both are proposed, since kingdom 7 is not incorporated at this point. The check has to be
    // made again before each file is merged.
    EXPECT_EQ(batchMergeProposal(*doc).names, (std::vector<std::string>{"XK12T5.K1", "XK12T5.K7"}));
    EXPECT_TRUE(run(false));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(doc->characters[7].name, "Queen Seven");
    // The current file is the one merged last; the skipped K7 must not replace it.
    EXPECT_EQ(context.currentFileName, path("XK12T5.K1"));
}

TEST_F(BatchMerge, AuxiliaryFilesAreMergedIntoADocumentOnlyOnce)
{
    put("AUX12.K8", "0506,Brenmark,Plain,Hum,8,Rich\r\n");
    open();
    doc->province(4, 5).infoLevel = 0;  // (5, 6) on the map: seen only through the file
    EXPECT_TRUE(run(false));
    EXPECT_TRUE(doc->auxMerged);
    EXPECT_EQ(doc->province(4, 5).owner, 8);
    EXPECT_EQ(doc->province(4, 5).tax, 7);

    // Batch Merge still proposes the file (kingdom 8 is not incorporated), but merges no
    // auxiliary file a second time.
    doc->province(4, 5).tax = 0;
    EXPECT_EQ(batchMergeProposal(*doc).names, std::vector<std::string>{"AUX12.K8"});
    run(false);
    EXPECT_EQ(doc->province(4, 5).tax, 0);
}

}  // namespace
}  // namespace marl
