#pragma once
// Keeps the recovery draft of one open turn up to date: a moment after an orders change the draft
// is written (core/document/OrdersDraft.h); once the orders are those on disk again the draft this
// keeper wrote goes.  When the document closes after the player has decided (saved, or let the
// changes go) the draft goes too; a program that dies leaves it for the next start.
#include <QObject>
#include <QTimer>
#include <string>

#include "core/model/GameDocument.h"
#include "core/model/ResultsOptions.h"

namespace marl::gui {

class DraftKeeper : public QObject, public DocumentView {
public:
    // A change is in the draft at most this long after it was made.
    static constexpr int kDelayMs = 1500;

    DraftKeeper(GameDocument& doc, std::string directory);
    ~DraftKeeper() override;
    DraftKeeper(const DraftKeeper&) = delete;
    DraftKeeper& operator=(const DraftKeeper&) = delete;

    GameDocument& document() const { return doc_; }
    const std::string& directory() const { return directory_; }
    bool pending() const { return timer_.isActive(); }
    // Writes (or removes) the draft now instead of when the delay ends.
    void flush();

    void OnUpdate(DocumentView* sender, Hint hint) override;

private:
    GameDocument& doc_;
    std::string directory_;
    QTimer timer_;
    bool wrote_ = false;
    std::string lastError_;
};

// A turn just opened: when a draft newer than its moves file is there, asks whether to restore it
// and on Yes reads it into the document.  No leaves the draft where it is.
void offerDraft(GameDocument& doc, const std::string& directory, const ResultsOptions& options);

}  // namespace marl::gui
