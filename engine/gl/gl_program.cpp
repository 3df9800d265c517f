/*
 * Builds a GL program from two shader sources and owns it until destruction. Each stage is
 * compiled on its own, then both are linked. Every failure path deletes the GL objects made so far
 * before throwing, because a constructor that throws never gets its destructor run.
 */
#include "engine/gl/gl_program.h"

#include "engine/platform/platform.h"

#include <string>

namespace engine {

namespace {

GLuint Compile(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        char message[1024] = {};
        // The log is read before the shader is deleted, and is cut to fit the buffer.
        glGetShaderInfoLog(shader, sizeof message, nullptr, message);
        glDeleteShader(shader);
        throw PlatformError(std::string("shader does not compile: ") + message);
    }
    return shader;
}

} // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // The vertex shader already exists when the fragment stage fails, so it is released before
        // the error is passed on.
        glDeleteShader(vertex);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vertex);
    glAttachShader(id_, fragment);
    glLinkProgram(id_);
    // Deleting an attached shader only marks it. GL frees it once the program that holds it is
    // deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char message[1024] = {};
        glGetProgramInfoLog(id_, sizeof message, nullptr, message);
        glDeleteProgram(id_);
        throw PlatformError(std::string("shaders do not link: ") + message);
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(id_);
}

} // namespace engine
