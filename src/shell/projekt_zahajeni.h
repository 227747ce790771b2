#pragma once

#include "platform/ui/predek.h"

#include <cstdint>

class QComboBox;
class QLabel;

// Asks which target database (type set) a new model is for.
class Tf_vyber_cil_datab : public TForm_predek
{
    Q_OBJECT
public:
    // With a non-zero id, that type set is chosen to begin with.
    explicit Tf_vyber_cil_datab(QWidget *parent = nullptr, std::uint16_t id = 0);

    // The chosen type set's id, 0 while nothing is chosen.
    std::uint16_t ChosenId() const { return m_id; }
    // Shows the window modally: the chosen id after OK, 0 after Cancel.
    std::uint16_t Choose();

public slots:
    void ComboBox1Change(int index);

private:
    QComboBox *ComboBox1;
    QLabel *Label1;
    std::uint16_t m_id = 0;
};
