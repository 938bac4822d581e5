#pragma once
// A stand-in catalogue for tests that must see whether a text went through
// the translation, and when: every text of one context comes back marked
// ("EN " in front), and "(s)" is resolved by the count the way a real
// catalogue's plural forms would be ("archivo(s)" -> "archivo" for one,
// "archivos" for the others). Whatever it does not mark is untranslated.

#include <QTranslator>

namespace kelvanta::test {

class MarkingTranslator final : public QTranslator {
public:
    explicit MarkingTranslator(const char *context) : m_context(context) {}

    QString translate(const char *context, const char *source_text, const char * /*disambiguation*/ = nullptr,
                      int n = -1) const override
    {
        if (qstrcmp(context, m_context) != 0)
            return {};
        QString text = QString::fromUtf8(source_text);
        if (n >= 0)
            text.replace(QStringLiteral("(s)"), n == 1 ? QString() : QStringLiteral("s"));
        return QStringLiteral("EN ") + text;
    }

    bool isEmpty() const override { return false; }

private:
    const char *m_context;
};

}  // namespace kelvanta::test
