#pragma once
// The small commands of the Tools and Help menus and of the toolbar: backup, repair, help, the How-To documents,
// the support e-mail, About, the key property; and the detail pages' plan document and activity navigators. (F7
// in the notes is the pages' own.)
#include "mainwindow/main_context.h"

#include <QDialog>

namespace q::mainwindow {

class Tproperties;

// The support address of the maker, to which "'Please help me...'" and "'Program suggestion...'" write.
QString supportAddress();
// The mail the support entries open in the desktop's mail program: the address with its subject.
QString supportMail(int tag, const QString& agencyName);
// The user guide that "&Contents" opens in the desktop's web browser: help/index.html in the program folder.
QString helpFile(const QString& programDir);
// "Version 6.2.92" and the notice line of the About box.
QString aboutVersion();

// TAboutForm: a fixed window with a picture and the version and notice labels.
class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* parent = nullptr);
};

// Connects the commands to the window's names.
void installTools(MainContext& c, Tproperties& window);

} // namespace q::mainwindow
