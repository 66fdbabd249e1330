#include "workshop/common/IsEmriBelgeFormu.h"

#include "controls/FormKomutlari.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tornaly::workshop {

void IsEmriBelgeFormu::isEmriSeridi(const IsEmriSeridiAdlari& adlar, QLineEdit*& ara, QPushButton*& sec,
                                    QLabel*& baslik, QLabel*& durum)
{
    QLabel* etiket = baslikEtiketi(nullptr, QString::fromUtf8(adlar.etiket));
    ara = new QLineEdit(this);
    ara->setObjectName(QString::fromLatin1(adlar.ara));
    ara->setMaximumWidth(120);
    etiket->setBuddy(ara);
    // The number finds a work order to show; it is none of the document.
    KayittanBagimsiz(ara);
    baslikAlani(ara);
    sec = KomutDugmesi(this, adlar.sec, QString::fromUtf8(adlar.secBaslik));
    baslikAlani(sec);
    baslik = baslikEtiketi("LblBaslik");
    durum = toplamEtiketi(adlar.durum);
    durum->setStyleSheet(QStringLiteral("font-weight: bold"));
}

} // namespace tornaly::workshop
