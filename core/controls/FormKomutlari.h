#pragma once
#include "context/Rights.h"
#include "controls/YazilanHucre.h"
#include "guard/FormGuard.h"

#include <QAction>
#include <QBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <type_traits>

namespace tornaly {

// A command button of a form: its name as objectName, its caption, and Enter
// in a field never presses it.
QPushButton* KomutDugmesi(QWidget* parent, const char* ad, const QString& baslik);
// The same, placed at the end of a row of commands.
QPushButton* KomutDugmesi(QWidget* parent, QBoxLayout* satir, const char* ad, const QString& baslik);

// One command of a form as a row of a table: the member that keeps the
// widget (none when the form does not need it), its object name, caption
// (UTF-8), shortcut, the right that enables it, and what runs through the
// guard when it is used: a member function (its result is dropped) or a
// callable taking the form; none when the form wires it itself. Commands enabled
// by the form's state stay in the form (a document editor's durumuGuncelle());
// the table applies only the right.
//
//   const FormKomutu<TFormX> kKomutlar[] = {
//       {&TFormX::BtnSakla, "BtnSakla", "Sakla - F2", Qt::Key_F2, {}, &TFormX::BtnSaklaClick},
//       {&TFormX::BtnSil, "BtnSil", "Sil", {}, RightRule::deletes(&t_user::isemri), &TFormX::BtnSilClick},
//   };
//   KomutlariKur(this, m_ctx.AktifKullanici, kKomutlar, dugmeSatiri);
//
// With W = QAction the commands are actions of the form (its keys and its
// pop-up menu) instead of buttons.
template <class F, class W = QPushButton>
struct FormKomutu {
    W* F::*nesne = nullptr;
    const char* ad = nullptr;
    const char* baslik = nullptr;
    QKeySequence tus{};
    RightRule hak{};
    std::function<void(F*)> slot{};
};

template <class F>
using FormEylemi = FormKomutu<F, QAction>;

// Creates the table's commands in order: names them, sets their shortcut,
// enables each by its right for `kullanici`, connects its slot through the
// guard (after taking the cell being typed), keeps it in its member and, for
// buttons, adds it to `satir` (when given).
template <class F, class W, std::size_t N>
void KomutlariKur(F* form, const t_user& kullanici, const FormKomutu<F, W> (&komutlar)[N],
                  QBoxLayout* satir = nullptr)
{
    for (const FormKomutu<F, W>& k : komutlar) {
        const QString baslik = QString::fromUtf8(k.baslik);
        W* w = nullptr;
        if constexpr (std::is_same_v<W, QAction>) {
            w = new QAction(baslik, form);
            w->setObjectName(QString::fromLatin1(k.ad));
            form->addAction(w);
        } else {
            w = KomutDugmesi(form, satir, k.ad, baslik);
        }
        if (!k.tus.isEmpty())
            w->setShortcut(k.tus);
        w->setEnabled(k.hak.passes(kullanici));
        if (k.slot) {
            // The cell being typed is taken first, also when the command is
            // run without a click or a key (a button clicked by the form).
            auto calis = Guarded([form, slot = k.slot] {
                if (YazilanHucreyiAl())
                    slot(form);
            });
            if constexpr (std::is_same_v<W, QAction>)
                QObject::connect(w, &QAction::triggered, form, calis);
            else
                QObject::connect(w, &QAbstractButton::clicked, form, calis);
        }
        if (k.nesne)
            form->*k.nesne = w;
    }
}

} // namespace tornaly
