#pragma once
// A view that only remembers the update hints the document sends it.  Constructed with a
// document it registers itself there and leaves again when destroyed; default-constructed, the
// test registers it.
#include <vector>

#include "core/model/GameDocument.h"

namespace marl::testing {

struct HintRecorder : DocumentView {
    std::vector<unsigned> hints;

    HintRecorder() = default;
    explicit HintRecorder(GameDocument& doc) : doc_(&doc) { doc.addView(this); }
    ~HintRecorder() override
    {
        if (doc_)
            doc_->removeView(this);
    }
    HintRecorder(const HintRecorder&) = delete;
    HintRecorder& operator=(const HintRecorder&) = delete;

    void OnUpdate(DocumentView*, Hint hint) override { hints.push_back(bits(hint)); }

private:
    GameDocument* doc_ = nullptr;
};

}  // namespace marl::testing
