/*
 * Detects unsaved work in a card dialog. AlanIzi records each field's shown value under a window,
 * and farkli compares the current values with that record. KartDiyalogu takes the record on its
 * first non-spontaneous show or on kaydedildi(). A close asks the set question, or gives the set
 * warning, only when a value differs.
 */
#include "controls/KartDiyalogu.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QShowEvent>
#include <QStringList>
#include <QTableWidget>
#include <QTextEdit>


namespace tornaly {

QString VarsayilanKapanisSorusu()
{
    return QStringLiteral("Çalıştığınız Kaydı Saklamadınız. İptal Edilsin mi?");
}

namespace {

// The row and column counts are included, so adding or removing a row counts as a change even when
// the cell texts match.
QVariant tabloDegeri(const QTableWidget* t)
{
    QStringList hucreler;
    hucreler << QString::number(t->rowCount()) << QString::number(t->columnCount());
    for (int r = 0; r < t->rowCount(); ++r)
        for (int c = 0; c < t->columnCount(); ++c) {
            const QTableWidgetItem* i = t->item(r, c);
            // Each cell contributes its text and check state joined by a separator character; an
            // empty slot contributes an empty string.
            hucreler << (i ? i->text() + QLatin1Char('\x1f') + QString::number(int(i->checkState())) : QString());
        }
    return hucreler;
}

// The value a field shows, or an invalid one for a widget that is no field.
QVariant deger(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    // Spin boxes, and date fields built on them, are compared by their text.
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(w))
        return s->text();
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText();
    // Only check boxes and radio buttons count; other buttons yield an invalid value and are not
    // recorded.
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
        return static_cast<const QAbstractButton*>(w)->isChecked();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w))
        return p->toPlainText();
    if (auto* t = qobject_cast<const QTextEdit*>(w))
        return t->toPlainText();
    if (auto* t = qobject_cast<const QTableWidget*>(w))
        return tabloDegeri(t);
    return {};
}

} // namespace

void AlanIzi::ekle(QWidget* w)
{
    if (KayittanBagimsizMi(w))
        return;
    // Widgets that are no fields give an invalid value and are not recorded.
    if (QVariant d = deger(w); d.isValid())
        m_alanlar.append({QPointer<QWidget>(w), std::move(d)});
}

void AlanIzi::al(const QWidget* pencere)
{
    m_alanlar.clear();
    for (QWidget* w : pencere->findChildren<QWidget*>())
        ekle(w);
}

void AlanIzi::al(const QList<QWidget*>& kokler)
{
    m_alanlar.clear();
    for (QWidget* kok : kokler) {
        ekle(kok);
        // Each root is recorded too, since findChildren returns only its descendants.
        for (QWidget* w : kok->findChildren<QWidget*>())
            ekle(w);
    }
}

bool AlanIzi::farkli() const
{
    for (const auto& [w, d] : m_alanlar)
        if (w && deger(w) != d)
            return true;
    return false;
}


void KartDiyalogu::kapanisSorusunuKoy(const QString& soru, MsgButton onde)
{
    m_metin = soru;
    m_onde = onde;
    // Setting a question switches off warning mode; setting a warning leaves m_onde as it was.
    m_uyarir = false;
}

void KartDiyalogu::kapanisUyarisiniKoy(const QString& uyari)
{
    m_metin = uyari;
    m_uyarir = true;
}

void KartDiyalogu::kaydedildi()
{
    m_iz.al(this);
    m_okundu = true;
}

bool KartDiyalogu::kapanisSorusu()
{
    if (!alanlarDegisti())
        return true;
    if (m_uyarir) {
        ShowWarning(m_metin);
        return false;
    }
    if (!AskYesNo(m_metin, m_onde))
        return false;
    // The work is let go: a second way out does not ask again.
    m_okundu = false;
    return true;
}

void KartDiyalogu::showEvent(QShowEvent* e)
{
    DuzenlemeDiyalogu::showEvent(e);
    // A record taken by an earlier kaydedildi() is kept; spontaneous shows, such as restoring from
    // minimize, take no record.
    if (!m_okundu && !e->spontaneous())
        kaydedildi();
}

} // namespace tornaly
