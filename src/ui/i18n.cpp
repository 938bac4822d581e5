#include "ui/i18n.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QRegularExpression>
#include <QSettings>
#include <QVariant>
#include <QWidget>

namespace kelvanta {

namespace {

// Constant-initialised, so usable however early translate() is first called.
constexpr QLatin1String SOURCE_LANGUAGE("es");

QSettings user_settings()
{
    return QSettings(QStringLiteral("Kelvanta"), QStringLiteral("Kelvanta Audio"));
}

// Word replacements for texts that carry numbers ("3 archivos", "Completados: 2").
struct DigitRuleWords {
    QString one_file;    // replaces "1 archivo"
    QString many_files;  // follows the count that "N archivos" keeps
    QString files_maybe_plural;
    QString completed;
    QString failed;
};

const DigitRuleWords *digit_rule_words(const QString &code)
{
    static const DigitRuleWords english{
        .one_file = QStringLiteral("1 file"),
        .many_files = QStringLiteral("files"),
        .files_maybe_plural = QStringLiteral("file(s)"),
        .completed = QStringLiteral("Completed:"),
        .failed = QStringLiteral("Failed:"),
    };
    static const DigitRuleWords portuguese{
        .one_file = QStringLiteral("1 arquivo"),
        .many_files = QStringLiteral("arquivos"),
        .files_maybe_plural = QStringLiteral("arquivo(s)"),
        .completed = QStringLiteral("Concluídos:"),
        .failed = QStringLiteral("Falhas:"),
    };
    if (code == QLatin1String("en"))
        return &english;
    if (code == QLatin1String("pt"))
        return &portuguese;
    return nullptr;
}

// \b must count accented letters as word characters: "é1 archivo" and
// "1 archivoé" hold no boundary around the match and stay as they are.
constexpr auto UNICODE_PATTERN = QRegularExpression::UseUnicodePropertiesOption;

QString apply_digit_rule(QString text, const QString &code)
{
    const DigitRuleWords *words = digit_rule_words(code);
    if (words == nullptr)
        return text;
    static const QRegularExpression one_file(QStringLiteral("\\b1 archivo\\b"), UNICODE_PATTERN);
    static const QRegularExpression many_files(QStringLiteral("\\b(\\d+) archivos\\b"), UNICODE_PATTERN);
    text.replace(one_file, words->one_file);
    text.replace(many_files, QStringLiteral("\\1 ") + words->many_files);
    text.replace(QStringLiteral("archivo(s)"), words->files_maybe_plural);
    text.replace(QStringLiteral("Completados:"), words->completed);
    text.replace(QStringLiteral("Fallidos:"), words->failed);
    return text;
}

// The source recorded under `name`, recording `current` first if the widget
// has never been visited. A recorded empty text counts as a source.
QString recorded_source(QWidget *widget, const char *name, const QString &current)
{
    const QVariant recorded = widget->property(name);
    if (recorded.isValid())
        return recorded.toString();
    widget->setProperty(name, current);
    return current;
}

void translate_text_widget(QWidget *widget, const QString &code)
{
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        if (!label->pixmap().isNull())
            return;
        label->setText(translate(recorded_source(label, I18N_SOURCE_PROPERTY, label->text()), code));
    } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        button->setText(translate(recorded_source(button, I18N_SOURCE_PROPERTY, button->text()), code));
    }
    widget->setToolTip(translate(recorded_source(widget, I18N_TOOLTIP_PROPERTY, widget->toolTip()), code));
}

void translate_combo_box(QComboBox *combo, const QString &code)
{
    const QVariant selected_data = combo->currentData(Qt::UserRole);
    for (int i = 0; i < combo->count(); ++i) {
        QVariant source = combo->itemData(i, I18N_SOURCE_ROLE);
        if (!source.isValid()) {
            source = combo->itemText(i);
            combo->setItemData(i, source, I18N_SOURCE_ROLE);
        }
        combo->setItemText(i, translate(source.toString(), code));
    }
    if (!selected_data.isValid())
        return;
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemData(i, Qt::UserRole) == selected_data) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}

void translate_list_widget(QListWidget *list, const QString &code)
{
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *item = list->item(i);
        QVariant source = item->data(I18N_SOURCE_ROLE);
        if (!source.isValid()) {
            source = item->text();
            item->setData(I18N_SOURCE_ROLE, source);
        }
        item->setText(translate(source.toString(), code));
    }
}

}  // namespace

QString current_language()
{
    return user_settings().value(QStringLiteral("language"), QString(SOURCE_LANGUAGE)).toString();
}

void save_language(const QString &code)
{
    user_settings().setValue(QStringLiteral("language"), code);
}

QString tr(const QString &text)
{
    return translate(text, current_language());
}

QString translate(const QString &text, const QString &code)
{
    if (code == SOURCE_LANGUAGE)
        return text;
    // A code without a table translates nothing, but still goes through the
    // line rule below, which then rebuilds the text unchanged.
    const auto table = TABLES.constFind(code);
    if (table != TABLES.constEnd()) {
        const auto found = table->constFind(text);
        if (found != table->constEnd())
            return found.value();
    }
    if (text.contains(QLatin1Char('\n'))) {
        QStringList lines = text.split(QLatin1Char('\n'));
        for (QString &line : lines)
            line = translate(line, code);
        return lines.join(QLatin1Char('\n'));
    }
    static const QRegularExpression any_digit(QStringLiteral("\\d"), UNICODE_PATTERN);
    if (text.contains(any_digit))
        return apply_digit_rule(text, code);
    return text;
}

void translate_tree(QWidget *root, const QString &code)
{
    if (root == nullptr)
        return;
    QList<QWidget *> widgets{root};
    widgets += root->findChildren<QWidget *>();

    for (QWidget *widget : std::as_const(widgets)) {
        if (widget->property(I18N_IGNORE_PROPERTY).toBool())
            continue;
        if (qobject_cast<QLabel *>(widget) != nullptr || qobject_cast<QAbstractButton *>(widget) != nullptr) {
            translate_text_widget(widget, code);
        } else if (auto *line_edit = qobject_cast<QLineEdit *>(widget)) {
            line_edit->setPlaceholderText(translate(
                recorded_source(line_edit, I18N_PLACEHOLDER_PROPERTY, line_edit->placeholderText()), code));
        } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            translate_combo_box(combo, code);
        } else if (auto *list = qobject_cast<QListWidget *>(widget)) {
            translate_list_widget(list, code);
        }
    }

    if (auto *window = qobject_cast<QMainWindow *>(root)) {
        window->setWindowTitle(QStringLiteral("Kelvanta Audio · ") +
                               translate(QStringLiteral("Edita y transforma tu audio sin complicaciones."), code));
    }
}

}  // namespace kelvanta
