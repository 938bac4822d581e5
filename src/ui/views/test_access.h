#pragma once

// The widget tests drive a page's own controls as a user would; to the rest
// of the program they are private.
class ViewsTest;
class ViewsEndToEndTest;
class MainWindowTest;
class TranslatedWindowTest;
class MetadataPageTest;
class OpenFilesTest;
class FolderPagesTest;
class LoudnessPageTest;
#define KELVANTA_PAGE_TESTS_ARE_FRIENDS   \
    friend class ::ViewsTest;             \
    friend class ::ViewsEndToEndTest;     \
    friend class ::MainWindowTest;        \
    friend class ::TranslatedWindowTest;  \
    friend class ::MetadataPageTest;      \
    friend class ::OpenFilesTest;         \
    friend class ::FolderPagesTest;       \
    friend class ::LoudnessPageTest;
