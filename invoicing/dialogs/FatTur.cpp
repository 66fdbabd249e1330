/*
 * Builds a modal dialog where the clerk picks an invoicing kind from two radio buttons.
 * SelectFatTur returns the index of the checked button, so 0 is the work-order kind and 1 the
 * expert-report kind. A cancelled dialog gives -1.
 */
#include "invoicing/dialogs/FatTur.h"

#include "connection/DialogRunner.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tornaly::invoicing {

TFormFatTur::TFormFatTur(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormFatTur"));
    setWindowTitle(QStringLiteral("Faturalama Türünü Seç"));
    auto* kutu = new QGroupBox(QStringLiteral("Faturalama Türü"), this);
    kutu->setObjectName(QStringLiteral("RadioGroup1"));
    auto* kl = new QVBoxLayout(kutu);
    m_grup = new QButtonGroup(this);
    // The warranty kind is made elsewhere and "Diğer Fatura" is not offered here.
    const QStringList ogeler{QStringLiteral("İşemri Faturası"), QStringLiteral("Ekspertiz Faturası")};
    for (int i = 0; i < ogeler.size(); ++i) {
        auto* r = new QRadioButton(ogeler[i], kutu);
        // The id given here is what secilen returns, so the order of ogeler sets the numbers
        // callers receive.
        m_grup->addButton(r, i);
        kl->addWidget(r);
    }
    // Checking the first button at the start means an exclusive group always has one button
    // checked. An accepted dialog therefore returns 0 or 1, never -1 from checkedId.
    m_grup->button(0)->setChecked(true);
    auto* bb = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(bb, &QDialogButtonBox::accepted, this, &QDialog::accept); // unguarded: ui only
    connect(bb, &QDialogButtonBox::rejected, this, &QDialog::reject); // unguarded: ui only
    auto* l = new QVBoxLayout(this);
    l->addWidget(kutu);
    l->addWidget(bb);
}

int TFormFatTur::secilen() const
{
    return m_grup->checkedId();
}

int SelectFatTur(QWidget* parent)
{
    TFormFatTur d(parent);
    return RunModal(d) == QDialog::Accepted ? d.secilen() : -1;
}

} // namespace tornaly::invoicing
