#pragma once
// The renderer's shader programs (one source for GL 3.3 core and GLES 3.0, the version line chosen
// at run time) and their uniform locations, looked up once per name.
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace mf {

struct GlPrograms {
    GLuint lit = 0, litSkinned = 0;      // lit meshes, plain and skinned
    GLuint litWorld = 0;                 // lit batches, whose vertices are in the world already
    GLuint depth = 0, depthSkinned = 0;  // the shadow map's depth-only pass
    GLuint sky = 0;                      // the sky gradient behind everything
    GLuint color = 0;                    // particles, lines and minimap markers
    GLuint ui = 0;                       // the interface's draw list

    // Compiles and links every program; returns "" or what went wrong.
    std::string Build(bool gles);
    void Free();
    GLint U(GLuint program, const char* name);

private:
    GLuint Program(const char* vs, const char* fs, std::string& error);
    GLuint Compile(GLenum kind, const char* body, std::string& error);
    bool gles_ = false;
    std::unordered_map<GLuint, std::unordered_map<std::string, GLint>> uniforms_;
};

}  // namespace mf
