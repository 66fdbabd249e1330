/*
 * Runs the technical-campaign strip of the dispositions form. isEmriAc is called for each loaded
 * work order: it stores the order and chassis, fills the combo with the vehicle's technical
 * campaign documents, and shows the strip only when there are some. The send button checks that a
 * work order is loaded, gets and confirms the central connection, asks the user, reports the
 * selected document as done, and then calls isEmriAc again so the combo is read afresh.
 */
#include "workshop/campaigns/forms/DispozKampanya.h"

#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "messages/Messages.h"
#include "services/CentralServices.h"
#include "workshop/campaigns/Kampanya.h"
#include "workshop/common/RowValues.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tornaly::workshop {

using rowvals::K;
using rowvals::str;

TeknikKampanyaPaneli::TeknikKampanyaPaneli(SessionContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("PnlTeknikKampanya"));
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new QLabel(QStringLiteral("Teknik Kamp.No"), this));
    CbTekKampNo = new QComboBox(this);
    CbTekKampNo->setObjectName(QStringLiteral("CbTekKampNo"));
    CbTekKampNo->setMinimumWidth(220);
    h->addWidget(CbTekKampNo);
    BtnTekKampGonder = new QPushButton(QStringLiteral("Tek.Kamp.Merkeze Gön."), this);
    BtnTekKampGonder->setObjectName(QStringLiteral("BtnTekKampGonder"));
    BtnTekKampGonder->setAutoDefault(false);
    h->addWidget(BtnTekKampGonder);
    h->addStretch(1);
    // Guarded wraps the slot; a throw from the send path, such as the IslemReddi below, goes
    // through that wrapper.
    connect(BtnTekKampGonder, &QPushButton::clicked, this, Guarded([this] { BtnTekKampGonderClick(); }));
    // Starts hidden; only isEmriAc makes it visible.
    hide();
}

void TeknikKampanyaPaneli::isEmriAc(const QString& isEmriNo, const QString& sase)
{
    m_isEmriNo = isEmriNo.trimmed();
    m_sase = sase.trimmed();
    CbTekKampNo->clear();
    // With no work order, nothing is read, so the strip hides even when the vehicle has open
    // campaigns.
    const QList<QVariantMap> acik =
        m_isEmriNo.isEmpty() ? QList<QVariantMap>() : AracTeknikKampanyalari(m_ctx.Database1, m_sase);
    for (const QVariantMap& d : acik)
        CbTekKampNo->addItem(QStringLiteral("%1 - %2").arg(d.value(K("DOC_NO")).toInt()).arg(str(d, "KAMPKOD")),
                             d.value(K("DOC_NO")).toInt());
    setVisible(!acik.isEmpty());
}

void TeknikKampanyaPaneli::BtnTekKampGonderClick()
{
    if (m_isEmriNo.isEmpty()) {
        ShowWarning(QStringLiteral("Lütfen İşemri Seçiniz"));
        return;
    }
    if (CbTekKampNo->currentIndex() < 0)
        return;
    const int docNo = CbTekKampNo->currentData().toInt();
    // MerkezBaglantiSor gets the first connection and may stop the send. The connection is then
    // fetched again, so the send uses whatever is current after the question.
    Db merkez = MerkezBaglantisi(m_ctx);
    if (!MerkezBaglantiSor(m_ctx, merkez))
        return;
    merkez = MerkezBaglantisi(m_ctx);
    if (!merkez.isValid())
        throw IslemReddi(QStringLiteral("Merkez servera bağlanılamadı!"));
    if (!AskYesNo(CbTekKampNo->currentText() + QStringLiteral(" Teknik Kampanyası Yapıldı Olarak Merkeze Gönderilsin mi?")))
        return;
    // Reports to the centre from the workshop database for the selected document, chassis and work
    // order.
    TeknikKampanyaMerkezeGonder(merkez, m_ctx.Database1, m_ctx, docNo, m_sase, m_isEmriNo);
    ShowInfo(QStringLiteral("Merkeze Gönderildi."));
    // Reading the list again makes the combo reflect the documents after the send.
    isEmriAc(m_isEmriNo, m_sase);
}

} // namespace tornaly::workshop
