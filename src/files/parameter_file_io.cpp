#include "files/parameter_file_io.h"

#include "protocol/cycle_view.h"

#include <QFile>
#include <QSaveFile>

ShownValues ShownBy(const CycleView& view) {
    return {[&view](int i) { return view.FieldText(i); }, view.CheckBoxes(Bitmap::Options),
            view.CheckBoxes(Bitmap::Inverts)};
}

bool SaveParameterFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

std::optional<std::vector<FileLine>> LoadParameterFile(const QString& path,
                                                       const ParamTable& params,
                                                       const QLocale& locale) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return ReadParameterLines(file, params, locale);
}
