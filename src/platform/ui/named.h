#pragma once

#include <QAbstractButton>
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

// A named push button that Enter presses only when it is made the default button.
inline QPushButton *NamedButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = Named<QPushButton>(parent, name, caption);
    button->setAutoDefault(false);
    return button;
}

} // namespace veltrix::platform
