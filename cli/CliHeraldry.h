#pragma once
// Where marldesk-cli looks for the ancestral heraldry symbol files.
#include "core/game/OpenContext.h"

namespace marl::cli {

// The installed symbol files of this program (found from its own executable) and, when
// `heraldryDirectory` is given, the "Heraldry"/"Directory" setting.
void setHeraldryPlaces(OpenContext& context, const std::string* heraldryDirectory);

}  // namespace marl::cli
