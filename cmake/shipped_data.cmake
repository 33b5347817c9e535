# What of assets/ and of the generated folder a game's data folder holds: the build inputs
# (art sources, sound descriptions, the text table, the lists of made files) stay out. Read
# by the install (install.cmake) and the web build's data folder (web_data.cmake).
set(WL_SOURCE_DATA_FILTER PATTERN "*.svg" EXCLUDE PATTERN "*.sfx.yaml" EXCLUDE REGEX "/assets/Text$" EXCLUDE)
set(WL_GENERATED_DATA_FILTER PATTERN "*.list" EXCLUDE)
