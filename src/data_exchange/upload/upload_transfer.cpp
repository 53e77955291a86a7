// The FTP session of a submission: the site's account from the agency's row, the zip sent into the site's import
// folder with the window's progress and a Cancel that stops it at any step, and the listing recorded as published
// only once the file went through.
#include "data_exchange/feeds/feed_state.h"
#include "data_exchange/upload/upload_window.h"
#include "foundation/dataroot.h"
#include "foundation/services.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "platform/net/ftp.h"
#include "platform/ui/application.h"
#include "platform/ui/prompts.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <climits>

namespace q::data_exchange {

bool TQORVADotComDlg::transfer()
{
    mainwindow::MainData& d = c_.data;
    const foundation::DataRoot root(c_.session.NetDrive);
    status(1, QStringLiteral("Zip completed ....."));
    const db::DataSet& a = d.agentIDtable;
    net::FtpSettings s;
    s.host = a.isEmpty() ? QString() : a.value(QStringLiteral("RHOST")).toText().trimmed();
    if (s.host.isEmpty()) {
        ui::inform(this,
            QStringLiteral("The address of the FTP site is not set. Enter it in System setup, on the Internet page "
                           "(\"FTP site address\"), and then submit again."));
        status(1, QString());
        return false;
    }
    s.port = a.value(QStringLiteral("FTPPORT")).isNull() ? 21 : a.value(QStringLiteral("FTPPORT")).toInt();
    s.user = a.value(QStringLiteral("FTPUSERNAME")).toText();
    s.password = foundation::openSecret(root, a.value(QStringLiteral("FTPPASS")).toText());
    s.passive = true;
    s.timeout = std::chrono::milliseconds(100000);
    const qint64 local = QFileInfo(uploadBase_ + QStringLiteral(".zip")).size();
    s.keepWorking = [this](qint64 sent) {
        if (sent > 0)
            progress_->setValue(static_cast<int>(std::min<qint64>(sent, progress_->maximum())));
        // Input too, so that Cancel can end the transfer; Submit waits meanwhile.
        QApplication::processEvents();
    };
    ftp_ = std::make_unique<net::FtpClient>(s);
    busy_ = true;
    cancelled_ = false;
    submit_->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto end = [this](bool ok) {
        busy_ = false;
        QApplication::restoreOverrideCursor();
        submit_->setEnabled(!ok);
        if (cancelled_)
            done(QDialog::Rejected);
        return ok;
    };

    status(1, QStringLiteral("Connecting ..."));
    const net::FtpResult connected = ftp_->connect();
    if (cancelled_)
        return end(false);
    if (!connected.ok()) {
        ui::Answer answer;
        {
            ui::ArrowWhileAsking arrow;
            answer = ui::prompts().message(this,
                QStringLiteral("Application was unable to connect to the FTP site \n Check that you are connected to "
                               "the internet\n    and that your system is capable of FTP"),
                ui::Icon::Question, ui::Answer::Yes, ui::Answer::Yes);
        }
        status(2, QStringLiteral("ERROR: ") + connected.error);
        if (answer == ui::Answer::Yes) {
            feedState().DataImported = false;
            ftp_->abort();
            closer_.start();
        }
        return end(false);
    }
    const QString remote = QFileInfo(uploadBase_ + QStringLiteral(".zip")).fileName();
    // The bar runs to the size the server gives; for a file it does not have yet, to the size being sent.
    const qint64 known = ftp_->size(remote);
    if (cancelled_)
        return end(false);
    progress_->setRange(0, static_cast<int>(std::clamp<qint64>(known > 0 ? known : local, 1, INT_MAX)));
    progress_->setValue(0);
    status(1, QStringLiteral("Connected ..."));
    net::FtpResult r = ftp_->changeFolder(uploadFolder);
    if (r.ok() && !cancelled_) {
        status(1, QStringLiteral("Sending file ..."));
        r = ftp_->upload(uploadBase_ + QStringLiteral(".zip"), remote);
    }
    // A Cancel at any point stops the upload short of being recorded, whatever the last call answered.
    if (cancelled_)
        return end(false);
    if (!r.ok()) {
        status(2, QStringLiteral("ERROR: ") + r.error);
        ftp_->abort();
        return end(false);
    }
    progress_->setValue(progress_->maximum());
    status(1, QStringLiteral("Data sent ....."));
    ftp_->quit();
    sent_ = true;
    if (!recordUpload()) {
        // The listing is on the site; only the mark is missing. The window stays for another try.
        return end(false);
    }
    closer_.start();
    return end(true);
}

} // namespace q::data_exchange
