#pragma once

#include <string>
#include <vector>

#include "engine/render/material/PropertyBlock.h"
#include "engine/render/material/RenderState.h"

namespace engine {

struct AssetAddress;

/// One bit for each keyword of a shader.
using KeywordMask = uint64_t;

/// GLSL text with default values for its properties. Both stages are in one text, parted by `#ifdef VERTEX` and
/// `#ifdef FRAGMENT`. Every name that the text tests with `#ifdef`, `#ifndef` or `defined()` and does not define itself
/// is a keyword, and each combination in use is compiled when it is first drawn.
class Shader {
public:
    /// From ADDRESS.glsl and, if there is one, ADDRESS.json.
    static Asset<Shader> Load(const AssetAddress& address);

    /// Resolves the text's `#include "shaders/include/x.glsl"` lines; a file is included once only.
    Shader(std::string name, std::string_view text, PropertyBlock defaults = {}, int queue = RenderQueue::Geometry);

    const std::string& Name() const { return _name; }
    /// Where it was loaded from; empty for one made otherwise.
    const std::string& Address() const { return _address; }
    const PropertyBlock& Defaults() const { return _defaults; }
    int Queue() const { return _queue; }
    /// Not zero, and different for each shader.
    int InstanceId() const { return _instanceId; }

    /// Whether it includes lighting.glsl, so that lights must be chosen for each of its draws.
    bool IsLit() const { return _lit; }
    /// Whether it reads nothing of an object but where its vertices are, so that the draws of several objects in a row
    /// may be one draw of their meshes laid out in the world (`"joinsObjects": true` in its settings).
    bool JoinsObjects() const { return _joinsObjects; }
    void SetJoinsObjects(bool joins) { _joinsObjects = joins; }

    /// Zero for a keyword that the shader does not know.
    KeywordMask Keyword(std::string_view keyword) const;
    /// Switches the keyword HAS_Name on or off wherever the properties bind a texture, or null, to _Name.
    KeywordMask WithTextures(KeywordMask keywords, const PropertyBlock& properties) const;
    /// A `#define` line for each keyword in the mask.
    std::string Defines(KeywordMask keywords) const;
    /// The names of the keywords in the mask, in the order of their bits.
    std::vector<std::string> KeywordsOf(KeywordMask keywords) const;

    const std::string& Text() const { return _text; }
    /// "shaders/toon.glsl:12", for a line number in one of the compiler's messages.
    std::string PlaceOf(size_t line) const;
    DeviceCopy& OnDevice() const { return _device; }

private:
    void Append(std::string file, std::string_view text);
    void FindKeywords();

    std::string _name;
    std::string _address;
    std::string _text;
    std::vector<std::string> _files;
    std::vector<std::string> _keywords;
    std::vector<std::pair<PropertyId, KeywordMask>> _textureKeywords;
    PropertyBlock _defaults;
    int _queue;
    int _instanceId;
    bool _lit = false;
    bool _joinsObjects = false;
    mutable DeviceCopy _device;
};

}  // namespace engine
