/*
 * Holds the model card's field tables as shared, read-only data: each technical and price column
 * with its caption, editor kind and length, and the gear, fuel and drive columns with their
 * letter-to-name choices. Each table is a function-local static, built on the first call and
 * returned by reference, so all callers share one list in one order. The model card walks these
 * lists to add its editors, so a row added here becomes an editor there, in the position it has in
 * the list.
 */
#pragma once
#include "workshop/vehicles/forms/FieldPanel.h"

#include <QList>
#include <QString>
#include <utility>

namespace tornaly::workshop {

// The model's columns as the model card shows them; the vehicle card shows
// some of them, read only, from the vehicle's model.
struct ModelAlani {
    // Column name as a narrow literal; the model card turns it into a QString with
    // QString::fromLatin1.
    const char* kolon;
    // Caption as shown; an '&' marks a shortcut letter, as in "Alış &Fiyatı TL".
    QString baslik;
    // Editor kind the field panel creates for the column.
    FieldPanel::Kind tur;
    // Length handed to the panel with the kind; the Number and Money rows give 0.
    int uzunluk;
};

// Its gear shift, fuel and drive: a letter each, shown by name.
struct ModelSecimi {
    // Column that stores the chosen letter.
    const char* kolon;
    QString baslik;
    QList<std::pair<QString, QString>> secenekler; // {letter, name}
};

// Its technical data.
inline const QList<ModelAlani>& ModelTeknikAlanlari()
{
    // The list order is the order in which the model card adds the technical editors.
    static const QList<ModelAlani> alanlar = {
        {"TRIM_TIP", QStringLiteral("Trim Tipi"), FieldPanel::Text, 3},
        {"GOVDE_TIP", QStringLiteral("Gövde Tipi"), FieldPanel::Text, 2},
        {"MOTOR_TIP", QStringLiteral("Motor Tipi"), FieldPanel::Text, 11},
        {"MOTOR_HACIM", QStringLiteral("Motor Hacmi"), FieldPanel::Text, 7},
        {"MOTOR_GUC", QStringLiteral("Motor Gücü (KW)"), FieldPanel::Integer, 5},
        {"SANZIMAN_TIPI", QStringLiteral("Şanzıman Tipi"), FieldPanel::Text, 3},
        {"MOTOR_SILIN_SAY", QStringLiteral("Silindir Sayısı"), FieldPanel::Text, 2},
        {"SUBAP_ADET", QStringLiteral("Sübap Adet"), FieldPanel::Integer, 3},
        {"SINIFI", QStringLiteral("Araç Sınıfı"), FieldPanel::Text, 15},
        {"TIP_ONAYNO", QStringLiteral("Tip Onay No"), FieldPanel::Text, 50},
        {"BOY", QStringLiteral("Boy"), FieldPanel::Integer, 5},
        {"EN", QStringLiteral("En"), FieldPanel::Integer, 5},
        {"YUKSEKLIK", QStringLiteral("Yük"), FieldPanel::Integer, 5},
        {"AGIRLIK", QStringLiteral("Ağırlık"), FieldPanel::Integer, 5},
        {"AZAMI_YUKLU_KUTLE", QStringLiteral("Azami Yüklü Kütlesi"), FieldPanel::Text, 15},
        {"KATAR_YUKLU_KUTLE", QStringLiteral("Katar Yüklü Kütlesi"), FieldPanel::Text, 15},
        {"OZEL2", QStringLiteral("İstiap Haddi"), FieldPanel::Text, 10},
        {"OTURMA_YERI", QStringLiteral("Koltuk Sayısı"), FieldPanel::Text, 5},
        {"DEPO_HACIM", QStringLiteral("Yakıt Deposu"), FieldPanel::Number, 0},
        {"BAGAJ_HACIM", QStringLiteral("Bagaj Hacmi"), FieldPanel::Number, 0},
        {"YAKIT_TUK1", QStringLiteral("Yakıt Tük Ş.İçi"), FieldPanel::Number, 0},
        {"YAKIT_TUK2", QStringLiteral("Yakıt Tük Ş.Dışı"), FieldPanel::Number, 0},
        {"KDV", QStringLiteral("KDV"), FieldPanel::Number, 0},
        {"OTV", QStringLiteral("ÖTV"), FieldPanel::Number, 0}};
    return alanlar;
}

// Its purchase, cost and sale prices in lira, dollars and the price
// currency, the profit rate and the price currency.
inline const QList<ModelAlani>& ModelFiyatAlanlari()
{
    // Nine Money prices (purchase, cost and sale, each in lira, dollars and the price currency),
    // then the profit rate and the currency code; the card matches MALIYET_FYT_USD by name to
    // react when focus leaves it, so renaming that entry changes that behaviour.
    static const QList<ModelAlani> alanlar = {
        {"ALISFIYAT_TL", QStringLiteral("Alış &Fiyatı TL"), FieldPanel::Money, 0},
        {"ALISFIYAT_USD", QStringLiteral("Alış Fiyatı USD"), FieldPanel::Money, 0},
        {"ALISFIYAT_DOVIZ", QStringLiteral("Alış Fiyatı Döviz"), FieldPanel::Money, 0},
        {"MALIYET_FYT_TL", QStringLiteral("Maliyet Fiyatı TL"), FieldPanel::Money, 0},
        {"MALIYET_FYT_USD", QStringLiteral("Maliyet Fiyatı USD"), FieldPanel::Money, 0},
        {"MALIYET_FYT_DOVIZ", QStringLiteral("Maliyet Fiyatı Döviz"), FieldPanel::Money, 0},
        {"SATIS_FIYAT_TL", QStringLiteral("Satış Fiyatı TL"), FieldPanel::Money, 0},
        {"SATIS_FIYAT_USD", QStringLiteral("Satış Fiyatı USD"), FieldPanel::Money, 0},
        {"SATIS_FIYAT_DOVIZ", QStringLiteral("Satış Fiyatı Döviz"), FieldPanel::Money, 0},
        {"KAR_ORANI", QStringLiteral("Kâr Oranı %"), FieldPanel::Number, 0},
        {"FYT_KUR", QStringLiteral("Döviz"), FieldPanel::Text, 5}};
    return alanlar;
}

// Gear, fuel and drive by name.
inline const QList<ModelSecimi>& ModelSecimleri()
{
    using Secenek = std::pair<QString, QString>;
    // Letters are read per column, so one letter can mean different things: "O" is automatic under
    // VITES but front drive under AKTARMA, and "D" is diesel under YAKIT_TIPI but four-wheel drive
    // under AKTARMA.
    static const QList<ModelSecimi> secimler = {
        {"VITES", QStringLiteral("Vites Tipi"),
         {Secenek{QStringLiteral("O"), QStringLiteral("Otomatik")}, {QStringLiteral("V"), QStringLiteral("Düz")},
          {QStringLiteral("T"), QStringLiteral("Triptonik")}}},
        {"YAKIT_TIPI", QStringLiteral("Yakıt Tipi"),
         {Secenek{QStringLiteral("B"), QStringLiteral("Benzinli")}, {QStringLiteral("D"), QStringLiteral("Dizel")},
          {QStringLiteral("L"), QStringLiteral("LPG")}, {QStringLiteral("C"), QStringLiteral("CNG")},
          {QStringLiteral("E"), QStringLiteral("Elektrik")}, {QStringLiteral("H"), QStringLiteral("Hibrit")}}},
        {"AKTARMA", QStringLiteral("Aktarma"),
         {Secenek{QStringLiteral("O"), QStringLiteral("Önden Çekiş")}, {QStringLiteral("A"), QStringLiteral("Arkadan Çekiş")},
          {QStringLiteral("D"), QStringLiteral("4 Çeker")}}}};
    return secimler;
}

} // namespace tornaly::workshop
