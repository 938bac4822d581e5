# One interface target that every target of the project links: language level,
# warnings, Qt hygiene defines and the optional sanitizers.
add_library(kelvanta_common INTERFACE)
target_compile_features(kelvanta_common INTERFACE cxx_std_20)
# Records are built with designated initializers that name only the fields that
# differ from their defaults; -Wextra would flag every other field.
target_compile_options(kelvanta_common INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
target_compile_definitions(kelvanta_common INTERFACE
  QT_NO_CAST_FROM_ASCII
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  QT_USE_QSTRINGBUILDER
  QT_NO_KEYWORDS)

if(KELVANTA_SANITIZE)
  target_compile_options(kelvanta_common INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(kelvanta_common INTERFACE -fsanitize=address,undefined)
endif()
if(KELVANTA_TSAN)
  target_compile_options(kelvanta_common INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(kelvanta_common INTERFACE -fsanitize=thread)
endif()
