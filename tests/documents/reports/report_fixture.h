#pragma once
// The main window with the documents installed, for the printed reports: properties with the rows that hang on
// them, the previews that the commands open, and the pages' texts.
#include "documents/install.h"
#include "documents/reports/report_input.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "window_fixture.h"

#include <QApplication>
#include <QPointer>

namespace q::test {

struct ReportFixture : WindowFixture {
    ReportFixture()
    {
        installMore = [](mainwindow::Tproperties& w) { documents::install(w); };
    }
    ~ReportFixture() override
    {
        QList<QPointer<report::TSimplePreviewDlg>> open;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<report::TSimplePreviewDlg*>(widget))
                open.append(p);
        qDeleteAll(open);
    }

    // The previews open now, in the order they opened.
    QList<report::TSimplePreviewDlg*> previews() const
    {
        QList<report::TSimplePreviewDlg*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<report::TSimplePreviewDlg*>(w); p && p->isVisible())
                out.append(p);
        return out;
    }

    // A report's input for the given properties, as the Print menu makes it (today is the fixture's Friday).
    documents::ReportInput input(const QList<qint64>& keys)
    {
        documents::ReportInput in;
        in.db = s.data.get();
        in.keys = keys;
        in.today = QDate(2026, 5, 29);
        in.NetDrive = s.NetDrive;
        in.ImagesDir = s.ImagesDir;
        in.agency = documents::readAgencyHeading(*s.data);
        return in;
    }

    // Every text of every page, in order.
    static QStringList allTexts(const report::Document& d)
    {
        QStringList out;
        for (int p = 0; p < d.pageCount(); ++p)
            out += d.texts(p);
        return out;
    }
};

} // namespace q::test
