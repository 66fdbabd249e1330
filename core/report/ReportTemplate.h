#pragma once
#include "guard/IslemReddi.h"
#include "report/ReportModel.h"

#include <QByteArray>
#include <QStringList>
#include <functional>

namespace tornaly::report {

// Stored report templates: our own versioned serialisation of a Report.
//
// A template is a UTF-8 JSON object:
//   {"format": "tornaly-report", "version": 1, "name": ..., "title": ...,
//    "page": {"paper": QPageSize id, "width", "length", "landscape", "margins": [l, t, r, b]},
//    "font": {"family", "size", "bold", "italic"},
//    "source": the master pipeline's name,
//    "bands": {"Title": band, "PageHeader": ..., "ColumnHeader", "Detail", "Summary", "PageFooter"},
//    "groups": [{"name", "keyField", "newPage", "repeatHeader", "header": band, "footer": band}],
//    "subDetails": [{"name", "pipeline", "header": band, "detail": band, "footer": band}],
//    "aggregates": [{"name", "func": "Sum|Count|Min|Max", "field", "scope": "Group|Page|Report",
//                    "group", "subDetail"}]}
// band: {"height", "visible", "newPageBefore", "elements": [element]}
// element: {"kind": "Label|Field|Expression|Memo|Line|Box|Image|Barcode|PageNumber|PrintDate|RowNumber|Total",
//           "name", "rect": [x, y, w, h] (mm, from the band's top-left), "text", "field", "expression",
//           "format", "align" (Qt alignment flags), "font", "visible", "wordWrap", "stretch", "pen",
//           "frame", "image" (PNG, base64), "symbology", "checkCharacter" (barcodes: with the
//           check character; left out when false), "barcodeText" (false: no text under the bars)}
// Measures are millimetres. A reader refuses another "format", a newer
// "version", and elements it cannot place; unknown keys are ignored, so a
// later version may add keys without breaking older readers.
//
// Expression items are small formulas over the row: [FIELD] a value of the
// row (or of its master), 'text', numbers, + - * / and parentheses ("+" with
// a text joins texts), TOTAL('name') an aggregate, PAGE() the page number,
// ROW() the row number.

inline constexpr int TemplateVersion = 1;

// A template that cannot be read: its reason in Turkish.
class TemplateError : public IslemReddi {
public:
    explicit TemplateError(const QString& reason) : IslemReddi(reason, MsgIcon::Warning) {}
};

// A named data pipeline a template prints from: its fields, and its rows
// (for a sub-detail: the rows under one master row).
struct Pipeline {
    QString name;
    QStringList fields;
    std::function<SourcePtr(const Record* master)> rows;
};
struct PipelineSet {
    QList<Pipeline> pipelines; // the first is the master
    const Pipeline* find(const QString& name) const;
};

QByteArray SaveReportTemplate(const Report& report, const QString& masterPipeline = {});
// Builds the report of a template over the pipelines. Throws TemplateError.
Report LoadReportTemplateText(const QByteArray& bytes, const PipelineSet& data);

// The expression compiler the loader uses; throws TemplateError naming the fault.
std::function<QVariant(const RenderContext&)> CompileExpression(const QString& text, QStringList* fields = nullptr);

// Field names a report uses that the rows of their band do not offer ("Detail / F1: KOD"): the
// master's bands print from the master (the first pipeline), a sub-detail's bands from its own
// pipeline and the master. Empty when every field prints.
QStringList UnknownTemplateFields(const Report& report, const PipelineSet& data);

// Gives every pipeline after the master a sub-detail of its name, empty and of no height,
// where the report has none: so that each field the data offers has a band it prints in.
void AddPipelineBands(Report& report, const PipelineSet& data);

} // namespace tornaly::report
