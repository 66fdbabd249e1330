#pragma once
#include "controls/DegisiklikSorusu.h"
#include "messages/Messages.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <utility>

class QShowEvent;

namespace tornaly {

// The kit's question about unsaved work, for a window whose own texts give none.
QString VarsayilanKapanisSorusu();

// What the fields under a window hold: every line edit, number and date
// field, drop-down, check box, text box and table cell, but for those marked
// KayittanBagimsiz. Two readings differ only where a value differs, so a
// field put back to its saved value counts as unchanged, and focus alone
// changes nothing.
class AlanIzi {
public:
    // Reads the fields as they are now.
    void al(const QWidget* pencere);
    // Reads the fields of these widgets and of everything under them.
    void al(const QList<QWidget*>& kokler);
    // A widget never compared (a list stored by its own command as it changes).
    void disarida(QWidget* w) { KayittanBagimsiz(w); }
    // A field read by al() holds another value now. Fields made since are
    // not compared.
    bool farkli() const;

private:
    void ekle(QWidget* w);

    QList<std::pair<QPointer<QWidget>, QVariant>> m_alanlar;
};

// A dialog where one record is typed (a card). Its fields as first shown, or
// as last saved (kaydedildi()), are what is saved: when a field holds another
// value, Esc, "Kapat" and the close box ask the card's question ("Evet" lets
// the work go), or say its refusal and keep the window. accept() after a save
// closes without a question.
class KartDiyalogu : public DuzenlemeDiyalogu {
    Q_OBJECT
public:
    using DuzenlemeDiyalogu::DuzenlemeDiyalogu;

    // A field holds another value than what was saved.
    bool alanlarDegisti() const { return m_okundu && m_iz.farkli(); }

protected:
    // The card's own question; `onde` is the button Enter presses.
    void kapanisSorusunuKoy(const QString& soru, MsgButton onde = MsgNo);
    // The card's refusal: said, and the window stays until saved or cancelled.
    void kapanisUyarisiniKoy(const QString& uyari);
    // The fields as they are now are the saved record (after a save, or
    // after a load that came after the card was shown).
    void kaydedildi();
    // A widget (and what it holds) that is no part of the typed record: a
    // list its own commands store at once.
    void kayittanBagimsiz(QWidget* w) { m_iz.disarida(w); }

    bool kapanisSorusu() override;
    void showEvent(QShowEvent* e) override;

private:
    AlanIzi m_iz;
    bool m_okundu = false;
    QString m_metin = VarsayilanKapanisSorusu();
    MsgButton m_onde = MsgNo;
    bool m_uyarir = false;
};

} // namespace tornaly
