/*
 * Asks for a claim's new number in a small modal dialog and renumbers the claim through
 * ClaimNoDegis on the session's first database. The constructor shows the old number read-only and
 * routes "Tamam" through Guarded. BtnTamamClick checks the typed number, renumbers, stores the
 * result in YeniNo and accepts. ClaimNoDegistir runs the dialog and hands back YeniNo, or -1 when
 * it was not accepted.
 */
#include "aftersales/claims/forms/ClNoDegis.h"

#include "aftersales/claims/Claims.h"
#include "connection/DialogRunner.h"
#include "controls/SayiAlani.h"
#include "db/Database.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "money/Money.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace tornaly::aftersales {

TFormClaimNo::TFormClaimNo(SessionContext& ctx, double eskiNo, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_eskiNo(eskiNo)
{
    setObjectName(QStringLiteral("FormClaimNo"));
    setWindowTitle(QStringLiteral("Talep No Değiştir"));
    EdEski = new QLineEdit(FormatMoney(eskiNo, QStringLiteral(",0")), this);
    EdEski->setObjectName(QStringLiteral("EdEski"));
    EdEski->setReadOnly(true);
    // With no focus on the old number, tabbing moves only between the new number and the buttons.
    EdEski->setFocusPolicy(Qt::NoFocus);
    EdYeni = new QLineEdit(this);
    EdYeni->setObjectName(QStringLiteral("EdYeni"));
    BtnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    BtnTamam->setObjectName(QStringLiteral("BtnTamam"));
    BtnTamam->setDefault(true);
    BtnIptal = new QPushButton(QStringLiteral("İptal"), this);
    BtnIptal->setObjectName(QStringLiteral("BtnIptal"));
    auto* fl = new QFormLayout(this);
    fl->addRow(QStringLiteral("Önceki Talep No"), EdEski);
    fl->addRow(QStringLiteral("Yeni Talep No"), EdYeni);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    dugmeler->addWidget(BtnTamam);
    dugmeler->addWidget(BtnIptal);
    fl->addRow(dugmeler);
    connect(BtnTamam, &QPushButton::clicked, this, Guarded([this] { BtnTamamClick(); }));
    connect(BtnIptal, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
}

void TFormClaimNo::BtnTamamClick()
{
    double no = 0;
    // A text SayiOku cannot read, zero, a negative number or NaN (for which !(no > 0) also holds)
    // leaves the dialog open without a message.
    if (!SayiOku(EdYeni->text(), &no) || !(no > 0))
        return;
    // The refusal of a number in use reaches the guard; the cursor waits in the field.
    EdYeni->setFocus();
    try {
        // A false return keeps the dialog open and YeniNo at -1.
        if (!ClaimNoDegis(m_ctx.Database1, m_eskiNo, no))
            return;
    } catch (const DbError& e) {
        // A database failure is named as such; the dialog stays open on the number.
        ShowError(QStringLiteral("Hata :") + e.text());
        return;
    }
    // YeniNo is set only after the renumbering succeeded.
    YeniNo = no;
    accept();
}

double ClaimNoDegistir(SessionContext& ctx, double eskiNo, QWidget* parent)
{
    TFormClaimNo d(ctx, eskiNo, parent);
    // Anything other than Accepted, such as İptal or closing the window, gives -1.
    if (RunModal(d) != QDialog::Accepted)
        return -1;
    return d.YeniNo;
}

} // namespace tornaly::aftersales
