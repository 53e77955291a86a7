#pragma once
// The contract window of a sold property on the real main window: the property is made the current one, the
// window is built and shown, and the tests type into its boxes and move the focus as a person would.
#include "platform/ui/binding.h"
#include "sales/contract/contract_window.h"
#include "sales_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace q::test {

struct ContractFixture : SalesFixture {
    std::unique_ptr<sales::TContractDlg> dlg;

    // 12 Smith Street Bayswater, sold on 1 May 2026 for 400,000 by owner 50.
    void soldHouse(const Value& sale = 400000)
    {
        house(1, "12", "SMITH STREET", "BAYSWATER", 50);
        exec("UPDATE property SET SALE = ?, SOLD = '2026-05-01' WHERE ID = 1", {sale});
    }
    // The main window on property 1, and its contract window built and shown.
    void openContract(sales::TContractDlg::Mode mode = sales::TContractDlg::Mode::WithMenu)
    {
        if (!w) {
            open();
            showProperties();
        }
        ASSERT_EQ(data().propertyTable.value("ID").toInteger(), 1);
        dlg = std::make_unique<sales::TContractDlg>(w->context(), mode, nullptr);
        dlg->show();
        QApplication::setActiveWindow(dlg.get());
        QApplication::processEvents();
    }

    template <typename T = QWidget> T* box(const char* name)
    {
        T* b = dlg->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    QLineEdit* lineOf(const char* name)
    {
        QWidget* b = box(name);
        if (auto* combo = qobject_cast<QComboBox*>(b))
            return combo->lineEdit();
        return qobject_cast<QLineEdit*>(b);
    }
    // Types into a box as a person does (after entering it) and leaves it for a box that has no rules.
    void type(const char* name, const QString& text)
    {
        enter(name);
        QLineEdit* e = lineOf(name);
        e->selectAll();
        if (text.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        else
            QTest::keyClicks(e, text);
        leave();
    }
    void enter(const char* name)
    {
        QWidget* b = box(name);
        b->window()->activateWindow();
        pages()->setCurrentWidget(pageOf(b));
        b->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    // The focus to the page tabs, which no rule watches.
    void leave()
    {
        pages()->tabBar()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    QTabWidget* pages() { return dlg->pages(); }
    QWidget* pageOf(QWidget* w)
    {
        for (int i = 0; i < pages()->count(); ++i)
            if (pages()->widget(i)->isAncestorOf(w))
                return pages()->widget(i);
        return pages()->currentWidget();
    }
    QString text(const char* name) { return lineOf(name)->text(); }

    // A field of the property's sale record, as stored.
    Value sett(const char* field)
    {
        return s.data->scalar(QStringLiteral("SELECT \"%1\" FROM sett WHERE ID = 1").arg(QLatin1String(field)));
    }
    Value agency(const char* field)
    {
        return s.data->scalar(QStringLiteral("SELECT \"%1\" FROM agency WHERE ID = 1").arg(QLatin1String(field)));
    }
    Money money(const char* field) { return sett(field).toMoney(); }
};

} // namespace q::test
