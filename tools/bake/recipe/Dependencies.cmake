list(APPEND USES engine_assets)
