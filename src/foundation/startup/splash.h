#pragma once
// The start-up window: a borderless picture with a status line and a progress bar, on the screen while the data
// is located and checked and while the main window is made. The main window frees it when it is first shown.
#include "foundation/startup/startup.h"

#include <QWidget>

class QLabel;
class QProgressBar;

namespace q::foundation {

class TSplashForm : public QWidget, public StartupScreen {
    Q_OBJECT
public:
    explicit TSplashForm(QWidget* parent = nullptr);

    // Locates and checks the data while the window is still hidden (steps of Startup::run).
    void FormCreate(Session& session, const QString& programDir);
    // The program must end without its main window.
    bool stopFlag() const { return stop_; }

    void setStatus(const QString& text) override;
    void startProgress(int maximum) override;
    void setProgress(int position) override;
    void hideProgress() override;
    QWidget* window() override { return this; }

    QLabel* statusLine() const { return label1_; }
    QProgressBar* progressBar() const { return progress_; }

protected:
    void showEvent(QShowEvent* event) override; // FormShow
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* label1_;
    QLabel* label2_;
    QProgressBar* progress_;
    bool stop_ = false;
};

} // namespace q::foundation
