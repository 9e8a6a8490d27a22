// The document's save operation: saving a document means saving its orders.
#include "core/game/CMarlDoc.h"
#include "core/orders/MovesFile.h"

namespace marl {

bool CMarlDoc::OnSaveDocument(const std::string& /*path*/)
{
    return saveMovesFile(*this, pathName);
}

}  // namespace marl
