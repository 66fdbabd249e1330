#pragma once
#include "db/Database.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace tornaly { struct SessionContext; }

namespace tornaly::workshop {

// The vehicle catalogue: segments (MODELKOD), purchase-tax tariffs
// (TAVERGI), colours (RENK) and models (MODEL) with the accessories and
// colours offered with them. Saves refuse by throwing IslemReddi before any
// write begins; a write runs in one transaction. A key another workstation
// saved meanwhile is refused the same way. The lists ask "Kayıt Silinsin
// mi?" and check that a code is picked before a delete; a delete answers its
// refusal (a code in use, or a row another workstation deleted meanwhile,
// shown with "Cancel"), empty once the row is gone.
// A stored card is saved only over the version (KAYIT_SURUM) its window read
// with the row: an older copy, or one of a card deleted meanwhile, is refused
// and writes nothing. A save returns the version it leaves, for the window's
// copy.

// Segments.
QStringList SegmentColumns();
qint64 SaveSegment(const Db& db, QVariantMap row, bool isNew);
// Checks the models, deletes.
QString DeleteSegment(const Db& db, const QString& code);
// The segments a model of `marka` may take: the brand's own and those of
// no brand, "ZZ" or "DIGER", ordered by brand and name.
QList<QVariantMap> SegmentsOfBrand(const Db& db, const QString& marka);

// Purchase-tax tariffs.
QStringList TariffColumns();
qint64 SaveTariff(const Db& db, QVariantMap row, bool isNew);
QString DeleteTariff(const Db& db, const QString& code);

// Colours.
QStringList ColourColumns();
// What a colour card lacks, in the card's order ("Renk Kodu Bilgisi Boş
// Geçilemez." …), shown under "Eksik Veri"; empty when complete.
QString RenkEksigi(const QVariantMap& row);
qint64 SaveColour(const Db& db, QVariantMap row, bool isNew);
QString DeleteColour(const Db& db, const QString& code);

// Models.
QStringList ModelColumns();
// Segment chosen on the card: the model follows the segment's brand and
// labour code. Brand changed: a segment the brand does not offer is cleared.
void ModelSegmentChosen(QVariantMap& model, const QVariantMap& segment);
void ModelBrandChanged(QVariantMap& model, const QList<QVariantMap>& brandSegments);
// A stored model gets only the columns that differ from `okunan`, the row as
// the window read it (all when empty): an accounting code written meanwhile stays.
qint64 SaveModel(const Db& db, QVariantMap row, bool isNew, const QVariantMap& okunan = {});
QString DeleteModel(const Db& db, const QString& code);
// The delete itself, without a question: the refusal when a vehicle or a
// document names the model ("Bu Model Araç Kayıtlarında Kullanılmış.Silinemez!"),
// empty once deleted.
QString ModelKullanildiMetni();
QString ModelSil(const Db& db, const QString& code);

// One line of a check list: code, text shown ("%-8s-name") and the tick.
struct CheckItem {
    QString code;
    QString text;
    bool checked = false;
};
QList<CheckItem> ModelAccessoryItems(const Db& db, const QString& model);
void SaveModelAccessories(const Db& db, const QString& model, const QList<CheckItem>& items);
QList<CheckItem> ModelExteriorItems(const Db& db, const QString& model, bool markaBayiModu);
// Adds the ticked colours the model lacks and removes the unticked ones it
// has, each with its interior colours; kept colours keep theirs.
void SaveModelExteriors(const Db& db, const QString& model, const QList<CheckItem>& items);
QList<CheckItem> ModelInteriorItems(const Db& db, const QString& model, const QString& exterior);
void SaveModelInteriors(const Db& db, const QString& model, const QString& exterior, const QList<CheckItem>& items);
// The model's picture (RESIMLER, TIP "M"); refuses bytes that are no image.
void SaveModelPicture(const Db& db, const QString& model, const QByteArray& bytes);
QByteArray ModelPicture(const Db& db, const QString& model);

// The brand-dealer switch: on in the session, or by the setting
// "MarkaBayiModu" of the workstation (the distributor's own installations).
bool MarkaBayiModuAcik(const SessionContext& ctx);

} // namespace tornaly::workshop
