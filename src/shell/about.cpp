/*
 * Shows the program version, the user and company from the global settings, and two labels that
 * act as links. The labels have no click signal of their own, so the dialog installs itself as
 * their event filter and opens the browser or mail program when the left button is released. Each
 * link target is taken from the label's text, so the text shown and the target cannot differ.
 */
#include "shell/about.h"

#include "core/tglobal.h"
#include "platform/ansi_text.h"
#include "platform/ui/cursors.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

using veltrix::platform::FromAnsi;

namespace {

// The parent owns the label and deletes it; the object name lets it be found by name.
QLabel *NamedLabel(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

Tf_about::Tf_about(QWidget *parent) : TForm_predek(parent)
{
    setObjectName("Tf_about");
    setWindowTitle(tr("About Veltrix"));
    // The user and company are read once, here; a dialog already open does not follow later
    // changes to the settings.
    const auto &settings = veltrix::core::Global();

    auto *title = new QLabel("<h2>Veltrix</h2>", this);
    auto *subtitle = new QLabel(tr("Data modelling for relational databases"), this);
    l_verze = NamedLabel("l_verze", VersionText(), this);
    l_user = NamedLabel("l_user", FromAnsi(settings.username), this);
    l_firma = NamedLabel("l_firma", FromAnsi(settings.company), this);
    l_url = NamedLabel("l_url", "https://veltrix.example.org", this);
    l_email = NamedLabel("l_email", "support@veltrix.example.org", this);
    for (QLabel *link : {l_url, l_email}) {
        link->setCursor(veltrix::platform::ApplicationCursor(veltrix::platform::kCursorFinger));
        link->setStyleSheet("color: #1a4fb0; text-decoration: underline;");
        link->installEventFilter(this);
    }

    auto *form = new QFormLayout;
    form->addRow(tr("Version:"), l_verze);
    form->addRow(tr("Licensed to:"), l_user);
    form->addRow(tr("Company:"), l_firma);
    form->addRow(tr("Web:"), l_url);
    form->addRow(tr("E-mail:"), l_email);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("b_ok");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(subtitle);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

QString Tf_about::VersionText()
{
    // Three decimals in a field at least five wide: 1.11 becomes "1.110", which fills the field
    // exactly. Automation clients get the same constant as two integers, 1 and 11.
    return QString("%1").arg(kVersion, 5, 'f', 3);
}

void Tf_about::l_urlClick()
{
    QDesktopServices::openUrl(QUrl(l_url->text()));
}

void Tf_about::l_emailClick()
{
    QDesktopServices::openUrl(QUrl("mailto:" + l_email->text()));
}

bool Tf_about::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == l_url)
            l_urlClick();
        else if (watched == l_email)
            l_emailClick();
    }
    // The click is passed on even after a link was opened, so the label still gets its normal
    // handling.
    return TForm_predek::eventFilter(watched, event);
}
