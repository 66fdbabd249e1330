#pragma once
#include "db/Database.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

namespace tornaly { struct SessionContext; }

namespace tornaly::invoicing {

struct VerSip;

// A row of an order already on the centre, as the duplicate list shows it.
struct GonderilenSatir {
    double BAYI_SIPNO = 0;
    QString SIP_TIP;
    QDateTime TARIH;
    int SIRA_NO = 0;
    QString STOK_KOD;
    double MIKTAR = 0;
    bool AKTARILDI = false;
};
QList<GonderilenSatir> MerkezdekiSiparis(const Db& central, const QString& bayiKod, const QString& sipKod);

// Why a send stopped after a refusal that lists the rows already on the centre.
class SiparisMerkezde : public std::runtime_error {
public:
    SiparisMerkezde(QString text, QList<GonderilenSatir> rows)
        : std::runtime_error(text.toStdString()), m_text(std::move(text)), m_rows(std::move(rows)) {}
    const QString& text() const { return m_text; }
    const QList<GonderilenSatir>& rows() const { return m_rows; }

private:
    QString m_text;
    QList<GonderilenSatir> m_rows;
};

// The brand-dealer type check: one text line per part whose group does not fit
// the order's type; empty when all fit.
QString SipTuruUyumsuzKalemler(const Db& db, double siparisNo, const QString& siparisTuru);

// "Merkeze Aktar" of a saved order. The order is claimed on the company
// database first (TED_AKTAR 0 -> 2, committed), so that one workstation sends
// it; its lines go to the centre in one central transaction whose key
// (BAYI_KOD, SIP_KOD, SIRA_NO) refuses a second copy; then the order is
// stamped sent. A failure before the central commit gives the claim back, so
// the order stays sendable. Refusals throw IslemReddi, or SiparisMerkezde when
// the order's rows are on the centre already.
// The configured company (OzelFirmaMi) sends its orders through its own web
// page: after the same checks, the page "siparis_gonder" opens with the
// order's number, nothing is stamped, and false is returned; true when the
// order went to the centre.
bool MerkezeAktar(const SessionContext& ctx, const Db& db, const Db& central, double siparisNo);
// The same, connecting to the centre (`merkezeBaglan`) only after the checks
// that need no connection (sent, part groups, past year, configured company).
bool MerkezeAktar(const SessionContext& ctx, const Db& db, const std::function<Db()>& merkezeBaglan, double siparisNo);

// Test seam: called with the name of each step ("sahiplen", "satir", "claim",
// "merkezOnay", "damga") just before it runs; a throw there fails that step.
void SetSipGonderAdimi(std::function<void(const char*)> adim);

} // namespace tornaly::invoicing
