#include "engine/ui/ProgressDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace engine::ui {

ProgressDialog::ProgressDialog(const QString& title, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(title);
    setWindowModality(Qt::ApplicationModal);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("text"));
    m_text->setMinimumWidth(280);
    layout->addWidget(m_text);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("bar"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    layout->addWidget(m_bar);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::rejected, this, &ProgressDialog::reject);
    layout->addWidget(buttons);
    m_sinceEvents.start();
}

void ProgressDialog::setProgress(const QString& text, int percent)
{
    const bool first = !isVisible();
    if (first)
        show();
    m_text->setText(text);
    m_bar->setValue(std::clamp(percent, 0, 100));
    letEventsThrough(first); // the first time, so that the box appears at once
}

bool ProgressDialog::isCancelled()
{
    letEventsThrough(false);
    return m_cancelled;
}

void ProgressDialog::reject()
{
    m_cancelled = true;
    m_text->setText(QStringLiteral("Cancelando..."));
}

void ProgressDialog::letEventsThrough(bool force)
{
    // Every call would let a long job spend its time repainting; ten times a
    // second keeps the box alive and the cancel button responsive.
    if (!force && m_sinceEvents.isValid() && m_sinceEvents.elapsed() < 100)
        return;
    QCoreApplication::processEvents();
    m_sinceEvents.restart();
}

} // namespace engine::ui

// The meta-object code is compiled here, so that using this class does not
// pull in every other window of the library.
#include "moc_ProgressDialog.cpp"
