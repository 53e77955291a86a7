// quandrel-templates SOURCE OUTPUT: makes every template source (SOURCE/letters/app1.txt) into its document
// (OUTPUT/letters/app1.docx; a publication "Brochure.pub.txt" gives "Brochure.pub.docx").
#include "platform/base/error.h"
#include "platform/base/textfile.h"
#include "template_docx.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: quandrel-templates SOURCE OUTPUT\n");
        return 2;
    }
    const QDir source(args.at(0));
    int made = 0;
    QDirIterator it(source.path(), {QStringLiteral("*.txt")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = source.relativeFilePath(file);
        const QString target = QDir(args.at(1)).filePath(relative.chopped(4) + QStringLiteral(".docx"));
        try {
            QFile in(file);
            if (!in.open(QIODevice::ReadOnly))
                throw q::Error(QStringLiteral("It cannot be read."));
            const q::templates::Template t = q::templates::parseTemplate(QString::fromUtf8(in.readAll()));
            QDir().mkpath(QFileInfo(target).path());
            q::templates::writeDocx(t, target);
            ++made;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", file.toUtf8().constData(), q::messageOf(e).toUtf8().constData());
            return 1;
        }
    }
    std::printf("%d templates made\n", made);
    return 0;
}
