// Writes the program's icon as the files a desktop installs: one PNG per
// size given and a scalable SVG, all painted by the code that paints the
// window's icon.
//
//   bw_iconexport <folder> <name> <size>...
//
// makes <folder>/<size>x<size>/<name>.png and <folder>/scalable/<name>.svg.

#include "programicon.h"

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// The SVG's user units: the icon's own 16-unit grid scaled up, so that the
// drawing keeps its fractions whatever precision the writer uses.
constexpr int SvgSide = 256;

bool Fail(const QString &message)
{
    std::fprintf(stderr, "bw_iconexport: %s\n", qPrintable(message));
    return false;
}

bool WritePng(const QString &folder, const QString &name, int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        PaintProgramIcon(painter, side);
    }
    const QString sizeFolder = folder + u"/%1x%1"_s.arg(side);
    if (!QDir().mkpath(sizeFolder))
        return Fail(u"cannot make "_s + sizeFolder);
    QSaveFile file(sizeFolder + u'/' + name + u".png"_s);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
        return Fail(u"cannot write "_s + file.fileName());
    return true;
}

bool WriteSvg(const QString &folder, const QString &name)
{
    const QString svgFolder = folder + u"/scalable"_s;
    if (!QDir().mkpath(svgFolder))
        return Fail(u"cannot make "_s + svgFolder);
    QSaveFile file(svgFolder + u'/' + name + u".svg"_s);
    if (!file.open(QIODevice::WriteOnly))
        return Fail(u"cannot write "_s + file.fileName());
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(QSize(SvgSide, SvgSide));
    svg.setViewBox(QRect(0, 0, SvgSide, SvgSide));
    svg.setTitle(u"Brambleway"_s);
    {
        QPainter painter(&svg);
        // Nothing is written, but the generator states the painter's font;
        // without an application there is none and its size would be -1.
        painter.setFont(QFont(u"sans-serif"_s, 12));
        PaintProgramIcon(painter, SvgSide);
    }
    if (!file.commit())
        return Fail(u"cannot write "_s + file.fileName());
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return Fail(u"usage: bw_iconexport <folder> <name> <size>..."_s), 2;
    const QString folder = args.at(1);
    const QString name = args.at(2);
    for (qsizetype i = 3; i < args.size(); ++i) {
        bool ok = false;
        const int side = args.at(i).toInt(&ok);
        if (!ok || side < 1 || side > 1024)
            return Fail(u"not a size: "_s + args.at(i)), 2;
        if (!WritePng(folder, name, side))
            return 1;
    }
    return WriteSvg(folder, name) ? 0 : 1;
}
