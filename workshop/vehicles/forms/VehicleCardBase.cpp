/*
 * Provides the common frame of the vehicle card dialogs: a heading, a field panel, a Body layout
 * that subclasses fill, and Sakla and Vazgeç buttons. open loads a row into the panel; Sakla
 * gathers the panel and the subclass's extra fields, saves through the subclass, and closes with
 * the trimmed key as the result.
 */
#include "workshop/vehicles/forms/VehicleCardBase.h"
#include "controls/Arayuz.h"
#include "guard/FormGuard.h"
#include "context/SessionContext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tornaly::workshop {

VehicleCardBase::VehicleCardBase(SessionContext& ctx, const QString& caption, const QString& title, QWidget* parent)
    : KartDiyalogu(parent), m_ctx(ctx), m_db(ctx.Database1)
{
    setWindowTitle(caption);
    auto* lay = new QVBoxLayout(this);
    PanelBaslik = BaslikYazisi(new QLabel(title, this));
    PanelBaslik->setObjectName(QStringLiteral("PanelBaslik"));
    PanelBaslik->setAlignment(Qt::AlignCenter);
    lay->addWidget(PanelBaslik);
    Panel = new FieldPanel(this);
    lay->addWidget(Panel);
    Body = new QVBoxLayout;
    lay->addLayout(Body, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BtnSakla = new QPushButton(QStringLiteral("&Sakla"), this);
    BtnSakla->setObjectName(QStringLiteral("BtnSakla"));
    BtnVazgec = new QPushButton(QStringLiteral("&Vazgeç"), this);
    BtnVazgec->setObjectName(QStringLiteral("BtnVazgec"));
    BtnSakla->setAutoDefault(false);
    BtnVazgec->setAutoDefault(false);
    buttons->addWidget(BtnSakla);
    buttons->addWidget(BtnVazgec);
    lay->addLayout(buttons);
    connect(BtnSakla, &QPushButton::clicked, this, Guarded([this] { BtnSaklaClick(); }));
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
}

void VehicleCardBase::open(const QVariantMap& row, bool isNew)
{
    m_row = row;
    // m_okunan holds the row as read (empty for a new card), and ESKI_KOD keeps the key as it was
    // loaded, so a save can tell which record it is writing to.
    m_okunan = isNew ? QVariantMap() : row;
    m_new = isNew;
    m_row.insert(QStringLiteral("ESKI_KOD"), row.value(keyColumn()));
    Panel->load(m_row);
    // An existing card's key cannot be edited; only a new card's key can be typed.
    Panel->setReadOnly(keyColumn(), !isNew);
    m_extraModified = false;
}

void VehicleCardBase::BtnSaklaClick()
{
    QVariantMap r = m_row;
    if (!Panel->store(r))
        return;
    if (!collect(r))
        return;
    // An empty key is refused with its message; a stored card with no change
    // has nothing to write: a code card closes with its code, as a saved one
    // does, the others stay open.
    const bool emptyKey = r.value(keyColumn()).toString().trimmed().isEmpty();
    const bool degisiklikYok = !emptyKey && !Panel->isModified() && !m_extraModified;
    // For example, an unchanged existing card whose degismedenKapanir() is true closes with its
    // code without calling save, while an unchanged new card stays open.
    if (degisiklikYok && (m_new || !degismedenKapanir()))
        return;
    if (!degisiklikYok && !save(r))
        return;
    m_row = r;
    m_okunan = r;
    m_result = r.value(keyColumn()).toString().trimmed();
    accept();
}

} // namespace tornaly::workshop
