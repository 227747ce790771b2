#pragma once

#include "platform/ui/predek.h"

class QLabel;

// The about box: version, the user and company of the settings, where to find the product.
class Tf_about : public TForm_predek
{
    Q_OBJECT
public:
    explicit Tf_about(QWidget *parent = nullptr);

    static constexpr double kVersion = 1.11;
    static QString VersionText();

public slots:
    void l_urlClick();
    void l_emailClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *l_verze;
    QLabel *l_user;
    QLabel *l_firma;
    QLabel *l_url;
    QLabel *l_email;
};
