# tests/e2e — end-to-end tests under a private Xvfb (a package, so that its
# conftest and helpers do not clash with tests/python's modules).
