// Reads a DataBuffer, declared as `uniform usampler2D`. The index counts steps of four words.

uvec4 ReadWords(usampler2D data, int index) { return texelFetch(data, ivec2(index & 255, index >> 8), 0); }
vec4 ReadFloats(usampler2D data, int index) { return uintBitsToFloat(ReadWords(data, index)); }
ivec4 ReadInts(usampler2D data, int index) { return ivec4(ReadWords(data, index)); }
