// Writes the program's icon as PNG files in the freedesktop icon theme's sizes, scaled from the
// 32 x 32 pixel drawing without smoothing so that its pixels stay sharp.
// usage: make_icons ICON.xpm OUTDIR   (writes OUTDIR/NxN/apps/marldesk.png)
#include <cstdio>

#include <QDir>
#include <QImage>
#include <QString>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icons ICON.xpm OUTDIR\n");
        return 2;
    }
    QImage icon(QString::fromLocal8Bit(argv[1]));
    if (icon.isNull()) {
        std::fprintf(stderr, "make_icons: cannot read %s\n", argv[1]);
        return 1;
    }
    icon = icon.convertToFormat(QImage::Format_ARGB32);
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QString dir = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(size);
        QDir().mkpath(dir);
        QImage scaled = icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (!scaled.save(dir + QStringLiteral("/marldesk.png"), "PNG")) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(dir));
            return 1;
        }
    }
    return 0;
}
