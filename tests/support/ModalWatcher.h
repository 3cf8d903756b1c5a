#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

// Handles the next window that the code under test shows and waits on (by
// default the next modal one): `handle` runs on it once, and then it is closed
// unless the handler closed it. A deadline keeps a test from hanging until
// ctest's time-out: when no window shows up in time, or the one handled stays
// open, every modal window is rejected so that the exec() under test returns,
// and the test fails when the watcher goes.
class ModalWatcher final : public QObject
{
public:
    using Finder = std::function<QWidget*()>;

    explicit ModalWatcher(std::function<void(QWidget*)> handle, int deadlineMs = 10000,
                          Finder find = &QApplication::activeModalWidget)
        : m_handle(std::move(handle)), m_find(std::move(find)), m_deadline(deadlineMs)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start(10);
    }

    ~ModalWatcher() override
    {
        if (!m_failure.isEmpty() && !QTest::currentTestFailed())
            QTest::qFail(qPrintable(m_failure), __FILE__, __LINE__);
        else if (!m_handled && !QTest::currentTestFailed())
            QTest::qFail("no window to handle appeared", __FILE__, __LINE__);
    }

    ModalWatcher(const ModalWatcher&) = delete;
    ModalWatcher& operator=(const ModalWatcher&) = delete;

    bool handled() const { return m_handled; }

    // The first visible top-level window, for windows shown without exec().
    static QWidget* visibleWindow()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                return window;
        return nullptr;
    }

private:
    void poll()
    {
        if (!m_handled) {
            if (QWidget* window = m_find()) {
                m_handled = true;
                m_window = window;
                m_handle(window);
                if (m_window && m_window->isVisible())
                    m_window->close();
            } else if (m_deadline.hasExpired()) {
                giveUp(QStringLiteral("no window appeared in time"));
            }
            return;
        }
        if (!m_window || !m_window->isVisible()) {
            m_timer.stop();
        } else if (m_deadline.hasExpired()) {
            giveUp(QStringLiteral("the window \"%1\" stayed open").arg(m_window->windowTitle()));
        }
    }

    // Ends every modal loop, so that the test goes on to fail instead of hanging.
    void giveUp(const QString& failure)
    {
        m_failure = failure;
        m_timer.stop();
        for (int nested = 0; nested < 20; ++nested) {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                break;
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->done(QDialog::Rejected);
            else
                modal->hide();
        }
        if (m_window)
            m_window->close();
    }

    std::function<void(QWidget*)> m_handle;
    Finder m_find;
    QDeadlineTimer m_deadline;
    QTimer m_timer;
    bool m_handled = false;
    QPointer<QWidget> m_window;
    QString m_failure;
};
