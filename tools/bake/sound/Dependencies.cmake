list(APPEND USES engine_assets engine_audio)
list(APPEND PACKAGES vorbisenc vorbisfile vorbis ogg sndfile)
list(APPEND LIBRARIES flite_cmu_us_awb flite_cmu_us_kal16 flite_cmu_us_rms flite_cmu_us_slt flite)
