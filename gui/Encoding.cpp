/*
 * Converts in two steps through UTF-8, the form that both the core's cp1252 helpers and QString
 * can read and write.
 */
#include "gui/Encoding.h"

#include "core/support/Text.h"

namespace marl::gui {

QString fromGameText(std::string_view bytes)
{
    std::string utf8 = cp1252ToUtf8(bytes);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string toGameText(const QString& text)
{
    QByteArray utf8 = text.toUtf8();
    return utf8ToCp1252(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

}  // namespace marl::gui
