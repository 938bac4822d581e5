// The English stand-in for kelvanta_en.qm, used only while that catalogue is
// not built: "English environment, English messages" must hold from the first
// build on. Keys are the Spanish source texts of the "Cli" context; plural
// texts carry their one and other forms.

#include "cli/cli_i18n.h"

#include <QHash>

namespace kelvanta::cli {

namespace {

struct EnglishText {
    const char *one;
    const char *other = nullptr;  // plural form, for texts with %n
};

const QHash<QByteArray, EnglishText> &english_texts()
{
    static const QHash<QByteArray, EnglishText> texts{
        // TABLE
    };
    return texts;
}

}  // namespace

QString FallbackEnglishTranslator::translate(const char *context, const char *source_text, const char *, int n) const
{
    if (qstrcmp(context, "Cli") != 0)
        return {};
    const auto found = english_texts().constFind(QByteArray(source_text));
    if (found == english_texts().constEnd())
        return {};
    const char *text = (found->other && n != 1) ? found->other : found->one;
    return QString::fromUtf8(text);
}

}  // namespace kelvanta::cli
