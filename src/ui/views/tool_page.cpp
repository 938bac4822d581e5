/*
 * Enables a page's action buttons from two conditions kept apart, the window's permission and the
 * page's own input, so that either can change without losing the other. Notice and format list are
 * optional, hence the null checks.
 */
#include "ui/views/tool_page.h"

#include "ui/widgets/widget_parts.h"
#include "ui/widgets/ffmpeg_notice.h"

#include <QPushButton>

namespace kelvanta {

void ToolPage::set_action_allowed(bool allowed)
{
    m_allowed = allowed;
    refresh_action();
}

void ToolPage::refresh_action()
{
    if (m_action)
        m_action->setEnabled(m_allowed && has_input());
    for (QPushButton *action : std::as_const(m_more_actions))
        action->setEnabled(m_allowed && has_input());
}

void ToolPage::set_ffmpeg_missing(bool missing)
{
    if (m_notice)
        m_notice->setVisible(missing);
}

void ToolPage::keep_formats(const QList<AudioFormat> &available)
{
    if (m_formats)
        keep_available_formats(m_formats, available);
}

}  // namespace kelvanta
