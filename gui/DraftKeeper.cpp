#include "gui/DraftKeeper.h"

#include "core/document/OrdersDraft.h"
#include "core/support/UserInterface.h"

namespace marl::gui {

DraftKeeper::DraftKeeper(GameDocument& doc, std::string directory) : doc_(doc), directory_(std::move(directory))
{
    timer_.setSingleShot(true);
    timer_.setInterval(kDelayMs);
    connect(&timer_, &QTimer::timeout, this, &DraftKeeper::flush);
    doc_.addView(this);
}

DraftKeeper::~DraftKeeper()
{
    doc_.removeView(this);
    // Closed after the player chose: the orders are saved or let go.  Still changed, the program
    // is being torn down without asking, and the draft is all that is left of them.
    if (!doc_.IsModified())
        removeDraft(doc_.pathName, directory_);
}

void DraftKeeper::OnUpdate(DocumentView*, Hint hint)
{
    // Not restarted by every further change: a steady stream of changes is written all the same.
    if ((hint == Hint::Initial || has(hint, Hint::Orders)) && !timer_.isActive())
        timer_.start();
}

void DraftKeeper::flush()
{
    timer_.stop();
    if (!doc_.IsModified()) {
        // Only a draft of this session: one the player declined when the turn opened stays until
        // the turn is saved or closed.
        if (wrote_)
            removeDraft(doc_.pathName, directory_);
        wrote_ = false;
        return;
    }
    WriteResult written = writeDraft(doc_, directory_);
    if (written) {
        wrote_ = true;
        lastError_.clear();
    } else if (written.error != lastError_) {
        // Said once in the status bar, not in a box after every order.
        lastError_ = written.error;
        doc_.ui().statusText("The recovery draft of the orders could not be written: " + written.error);
    }
}

void offerDraft(GameDocument& doc, const std::string& directory, const ResultsOptions& options)
{
    std::optional<OrdersDraft> draft = findNewerDraft(doc.pathName, directory);
    if (!draft)
        return;
    if (doc.ui().messageBox(restoreDraftQuestion(*draft), kDefaultCaption, MessageIcon::Question,
                            MessageButtons::YesNo) == MessageResult::Yes)
        restoreDraft(doc, *draft, options);
}

}  // namespace marl::gui
