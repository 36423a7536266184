"""The one error every content tool raises for bad input: it names the file and line at fault."""


class ContentError(Exception):
    def __init__(self, path, line, message):
        super().__init__("%s:%d: %s" % (path, line, message))
        self.path, self.line, self.message = path, line, message
