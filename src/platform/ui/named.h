#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QString>

#include <type_traits>

namespace veltrix::platform {

// A child control under its published name (objectName), with its caption for buttons and labels.
template <class T> T *Named(QWidget *parent, const char *name, const QString &text = {})
{
    auto *widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(name));
    if constexpr (std::is_base_of_v<QAbstractButton, T> || std::is_base_of_v<QLabel, T>)
        widget->setText(text);
    return widget;
}

// Gives a control made elsewhere its published name and answers it, for member initialisers.
template <class T> T *WithName(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A named check box with its caption, ticked or not.
inline QCheckBox *NamedOption(const char *name, const QString &text, bool checked)
{
    auto *box = WithName(new QCheckBox(text), name);
    box->setChecked(checked);
    return box;
}

// A named push button that Enter presses only when it is made the default button.
inline QPushButton *NamedButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = Named<QPushButton>(parent, name, caption);
    button->setAutoDefault(false);
    return button;
}

} // namespace veltrix::platform
