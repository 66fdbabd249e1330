#pragma once
#include "report/TemplateStore.h"

namespace tornaly::invoicing {

// The vehicle order ("ARCSIP") and vehicle invoice ("FAT") template holders
// of the system-management window, and their openers.
void RegisterAracSablonlari();

// The data of the vehicle order holder ("Siparis" with "Personel", "Model",
// "Renk", "Cari") and of the vehicle invoice holder ("Fatura" with "Cari",
// "Satici", "Arac", "Model", "Aksesuar"); a pipeline over a table this
// database does not have is left out. A key gives that document, an empty
// key the latest (the designer's sample).
report::PipelineSet AracSiparisVerisi(const Db& db, const QString& key = {});
report::PipelineSet AracFaturaVerisi(const Db& db, const QString& key = {});

} // namespace tornaly::invoicing
