#include "documents/reports/buyer_guide.h"

#include "documents/publications/publication_select.h"
#include "documents/reports/picture_pages.h"
#include "documents/reports/print_menu.h"
#include "documents/reports/report_rows.h"
#include "documents/reports/report_rules.h"
#include "mainwindow/commands.h"
#include "mainwindow/main_context.h"
#include "mainwindow/window/placement.h"
#include "mainwindow/window/properties.h"
#include "platform/base/text.h"
#include "platform/db/database.h"
#include "platform/ui/prompts.h"

#include <QPrinter>
#include <QScreen>

namespace q::documents {

using namespace q::report;

namespace {

// Three cells share the page's width; the picture box keeps the proportions it has in a cell of 167 screen
// pixels, 145 by 80, and so does its shadow of 3.
constexpr Mm CellGap {6};
constexpr double CellPixels = 167;
const QSize PictureBox {145, 80};
constexpr double ShadowPixels = 3;

QList<qint64> chosenListings(db::Database& db)
{
    const QString table = db.qualified(db.catalogue().get(QStringLiteral("select")));
    db::Statement st
        = db.prepare(QStringLiteral("SELECT ID FROM %1 WHERE ID IS NOT NULL ORDER BY ID, rowid").arg(table));
    QList<qint64> keys;
    while (st.step())
        keys.append(st.integer(0));
    return keys;
}

// The picture of a cell: none without a stored name, else the report picture.
ImageFn guidePicture(const ReportInput& in)
{
    const ImageFn picture = reportPicture(in, PictureBox);
    return [picture](const Row& row) {
        return row.text(QStringLiteral("housepic.NAME")).trimmed().isEmpty() ? QImage() : picture(row);
    };
}

} // namespace

QString guideSuburb(const QString& suburb)
{
    QString kept;
    for (const QChar ch : suburb)
        if (!ch.isDigit())
            kept += ch;
    return upperAscii(trimTrailingBlanks(kept));
}

Report TpubEdDlg(const ReportInput& in)
{
    const QStringList fields {QStringLiteral("REDUCTION"), QStringLiteral("SUBURB"), QStringLiteral("housepic.NAME"),
        QStringLiteral("admin.WINCARD TITLE"), QStringLiteral("admin.PROPDES")};
    const Mm cell = (portrait.contentWidth() - CellGap * 2) / 3;
    const double scale = cell.value / CellPixels; // mm per pixel of the cell's design
    const Mm shadow(ShadowPixels * scale);
    const Mm pictureWidth = Mm(PictureBox.width() * scale) + shadow;
    const Mm pictureHeight = Mm(PictureBox.height() * scale) + shadow;
    Report r(QStringLiteral("Buyer guide"), portrait);
    r.rows(propertyReportRows(*in.db, chosenListings(*in.db), fields))
        .titleBand(Band {})
        .pageHeader(Band {Line {logoStrip(in.agency.LOGO, 28_mm)}}.spaceBelow(5_mm))
        .detail(Band {
            Line {space((cell - pictureWidth) / 2),
                picture(guidePicture(in), pictureWidth, pictureHeight).width(pictureWidth).shadow(shadow).center(),
                space(Mm())},
            Line {field(QStringLiteral("REDUCTION")).money(0).bold().width(25_mm),
                value([](const Row& row) { return Value(guideSuburb(row.text(QStringLiteral("SUBURB")))); })
                    .right()
                    .bold()
                    .grows()}
                .spaceAbove(1_mm),
            Line {field(QStringLiteral("admin.WINCARD TITLE")).center().bold().grows()},
            Line {field(QStringLiteral("admin.PROPDES")).richText().center().size(8).grows()}}
                    .spaceBelow(6_mm))
        .labels(LabelSheet {.across = 3, .width = cell, .horizontalGap = CellGap})
        // Its own printer settings: the printer picks the paper, whatever PaperBin says.
        .paperSource(QPrinter::Auto);
    return r;
}

void f5Click(mainwindow::MainContext& c)
{
    TPubselDLg selection(*c.session.data, c.session.NetDrive, c.window);
    mainwindow::centreOver(&selection, mainwindow::mainArea(c));
    if (ui::prompts().exec(&selection) != QDialog::Accepted)
        return;
    ReportInput in = reportInput(c);
    in.keys.clear(); // the guide prints what was chosen, not the list
    printReport(c, {TpubEdDlg, TSimplePreviewDlg::Variant::Centred}, in);
}

void installBuyerGuide(mainwindow::MainContext& c)
{
    c.commands.connectHandler(QStringLiteral("f5Click"), [&c](const mainwindow::Invocation&) { f5Click(c); });
}

} // namespace q::documents
